// The message panel: adapts a text panel to what messages write to.
#include "ui/panel_messages.h"

#include <memory>
#include <mutex>

#include "ui/msg.h"
#include "ui/msg_history.h"
#include "ui/panel.h"

namespace
{
class PANEL_SINK : public MSG_SINK
{
  public:
    explicit PANEL_SINK(PANEL *panel) : myPanel(panel) {}

    void appendText(const char *text) override
    {
        myPanel->appendText(text);
        msg_history().appendText(text);
    }
    bool atLineStart() const override { return myPanel->getCurPos() == 0; }
    void newLine() override
    {
        myPanel->newLine();
        msg_history().newLine();
    }
    void clear() override
    {
        myPanel->clear();
        msg_history().clear();
    }

  private:
    PANEL *myPanel;
};
} // namespace

void msg_registerpanel(PANEL *panel)
{
    // Swapped under the message lock, so no message is still writing through the old one.
    static std::unique_ptr<PANEL_SINK> theSink;
    std::lock_guard<LOCK> hold(glbMsgLock);
    theSink = panel ? std::make_unique<PANEL_SINK>(panel) : nullptr;
    msg_registersink(theSink.get());
}
