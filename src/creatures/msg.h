// Messages: English reports rendered for their participants, and the message panel they go to.
#pragma once

#include "core/buf.h"
#include "core/grammar.h"
#include "core/lock.h"
#include "core/upcall.h"

#include <cstdint>

class MOB;
class ITEM;

// What messages need of the panel they are written to. Each call does the panel's own
// locking; the message lock keeps the calls of one message together.
class MSG_SINK
{
  public:
    virtual ~MSG_SINK() = default;
    // Word-wrapped at the cursor.
    virtual void appendText(const char *text) = 0;
    virtual bool atLineStart() const = 0;
    virtual void newLine() = 0;
    // Empties the panel for a new game.
    virtual void clear() {}
};

// Serialises every message function between the engine and interface threads; recursive, as
// msg_format holds it while it calls msg_report.
extern LOCK glbMsgLock;

// Not owned; null unregisters. Until one is registered reports go nowhere. The message panel
// of the interface is registered with msg_registerpanel (ui/panel_messages.h).
void msg_registersink(MSG_SINK *sink);

// Two spaces are added after a sentence end; the turn's line runs on.
void msg_report(const char *text);
void msg_report(const BUF &text);
// Reports so far that a walk of many turns stops for: all but those made under MSG_ROUTINE.
uint64_t msg_notableCount();
// While one lives on a thread, that thread's reports are routine: said, but no reason to stop.
class MSG_ROUTINE
{
  public:
    MSG_ROUTINE();
    ~MSG_ROUTINE();
    MSG_ROUTINE(const MSG_ROUTINE &) = delete;
    MSG_ROUTINE &operator=(const MSG_ROUTINE &) = delete;
};

// Starts the turn's line with "> ", once however often it is called with nothing reported.
void msg_newturn();
// A new game: the panel emptied and its first prompt written, in one hold of the message lock,
// so the engine's own prompt can neither come between nor be written twice.
void msg_restart();

// The full form: subject and object each given as a creature, an item or a name (the first
// non-null counts); verb is what %v conjugates.
void msg_format(const char *fmt, MOB *subj, ITEM *subjItem, const char *subjName, const char *verb,
                MOB *obj, ITEM *objItem, const char *objName);
void msg_format(const char *fmt, MOB *subj);
void msg_format(const char *fmt, ITEM *subj);
void msg_format(const char *fmt, MOB *subj, MOB *obj);
void msg_format(const char *fmt, MOB *subj, ITEM *obj);
void msg_format(const char *fmt, MOB *subj, const char *objName);
void msg_format(const char *fmt, MOB *subj, const char *verb, MOB *obj);

// The rendered text without reporting it: what msg_format hands to msg_report.
BUF msg_render(const char *fmt, MOB *subj, ITEM *subjItem, const char *subjName, const char *verb,
               MOB *obj, ITEM *objItem, const char *objName);

BUF msg_buildFullName(MOB *mob, ITEM *item, const char *name, bool article);
BUF msg_buildPossessive(MOB *mob, ITEM *item, const char *name);
BUF msg_buildReflexive(MOB *mob, ITEM *item, const char *name);
BUF msg_buildVerb(const char *verb, MOB *mob, ITEM *item, const char *name);
VERB_PERSON msg_getPerson(MOB *mob, ITEM *item, const char *name);
