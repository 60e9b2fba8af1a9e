// Messages: the registered panel, the message lock, reports and the prompt that opens a turn.
#include "creatures/msg.h"

#include <atomic>
#include <mutex>

LOCK glbMsgLock;

namespace
{
// A prompt stands on the panel with nothing reported after it.
bool glbBlankNewTurn = false;
std::atomic<uint64_t> theNotableReports{0};
thread_local int theRoutineDepth = 0;
} // namespace

uint64_t msg_notableCount()
{
    return theNotableReports.load(std::memory_order_relaxed);
}

MSG_ROUTINE::MSG_ROUTINE()
{
    theRoutineDepth++;
}

MSG_ROUTINE::~MSG_ROUTINE()
{
    theRoutineDepth--;
}

void msg_registersink(MSG_SINK *sink)
{
    std::lock_guard<LOCK> hold(glbMsgLock);
    UPCALL<MSG_SINK>::registerImpl(sink);
    // The prompt that stood on the panel before is not on this one.
    glbBlankNewTurn = false;
}

void msg_report(const char *text)
{
    std::lock_guard<LOCK> hold(glbMsgLock);
    BUF out;
    out.strcpy(text ? text : "");
    if (gram_isendsentence(char(out.lastchar())))
        out.strcat("  ");
    if (MSG_SINK *panel = UPCALL<MSG_SINK>::get())
        panel->appendText(out.buffer());
    glbBlankNewTurn = false;
    if (!theRoutineDepth)
        theNotableReports.fetch_add(1, std::memory_order_relaxed);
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
    MSG_SINK *panel = UPCALL<MSG_SINK>::get();
    if (!panel)
        return;
    if (!panel->atLineStart())
        panel->newLine();
    panel->appendText("> ");
}

void msg_restart()
{
    std::lock_guard<LOCK> hold(glbMsgLock);
    if (MSG_SINK *panel = UPCALL<MSG_SINK>::get())
        panel->clear();
    glbBlankNewTurn = false;
    msg_newturn();
}
