// Messages: the registered panel, the message lock, reports and the prompt that opens a turn.
#include "ui/msg.h"

#include <mutex>

LOCK glbMsgLock;

namespace
{
MSG_SINK *glbPanel = nullptr;
// A prompt stands on the panel with nothing reported after it.
bool glbBlankNewTurn = false;
} // namespace

void msg_registersink(MSG_SINK *sink)
{
    std::lock_guard<LOCK> hold(glbMsgLock);
    glbPanel = sink;
}

void msg_report(const char *text)
{
    std::lock_guard<LOCK> hold(glbMsgLock);
    BUF out;
    out.strcpy(text ? text : "");
    if (gram_isendsentence(char(out.lastchar())))
        out.strcat("  ");
    if (glbPanel)
        glbPanel->appendText(out.buffer());
    glbBlankNewTurn = false;
}

void msg_report(const BUF &text)
{
    msg_report(text.buffer());
}

void msg_newturn()
{
    std::lock_guard<LOCK> hold(glbMsgLock);
    if (glbBlankNewTurn)
        return;
    glbBlankNewTurn = true;
    if (!glbPanel)
        return;
    if (!glbPanel->atLineStart())
        glbPanel->newLine();
    glbPanel->appendText("> ");
}

void msg_restart()
{
    std::lock_guard<LOCK> hold(glbMsgLock);
    if (glbPanel)
        glbPanel->clear();
    glbBlankNewTurn = false;
    msg_newturn();
}
