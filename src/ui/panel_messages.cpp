// The message panel: adapts a text panel to what messages write to.
#include "ui/panel_messages.h"

#include <cstring>
#include <memory>
#include <mutex>

#include "creatures/msg.h"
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
        if (text && *text)
            myAtLineStart = text[std::strlen(text) - 1] == '\n';
    }
    // A line of messages, not a row of the panel: a wrap that ends at the panel's edge leaves
    // the panel at a row's start in the middle of a line.
    bool atLineStart() const override { return myAtLineStart; }
    void newLine() override
    {
        // The wrap has begun the row already; another would show as an empty one.
        if (myPanel->getCurPos() != 0)
            myPanel->newLine();
        msg_history().newLine();
        myAtLineStart = true;
    }
    void clear() override
    {
        myPanel->clear();
        msg_history().clear();
        myAtLineStart = true;
    }

  private:
    PANEL *myPanel;
    bool myAtLineStart = true;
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
