// Messages: the format language and the names, possessives, reflexives and verbs it fills in.
#include "creatures/msg.h"

#include <mutex>

#include "core/assert.h"
#include "creatures/mob.h"
#include "items/item.h"

// Turns a format string and up to two participants into an English sentence. msg_render walks the
// format, copying plain characters and passing '%' escapes to expandEscape and bracketed verbs to
// expandVerb, which call the msg_build functions for names, pronouns and verbs. The person found
// here is looked up in the same creature, item, name order as msg_buildFullName, so a verb agrees
// with the name shown. The short msg_format overloads fill the roles they lack with null and go
// through the full form, which renders and reports under one lock.
VERB_PERSON msg_getPerson(MOB *mob, ITEM *item, const char *name)
{
    if (mob)
        return mob->getPerson();
    if (item)
        return item->getPerson();
    if (name)
        return gram_isnameplural(name) ? VERB_THEY : VERB_IT;
    return VERB_IT;
}

BUF msg_buildFullName(MOB *mob, ITEM *item, const char *name, bool article)
{
    BUF base;
    if (mob)
        base.reference(mob->getName());
    else if (item)
        base = item->getName();
    else if (name)
        base.reference(name);
    else
        base.reference("no tea");
    if (!article)
        return base;
    BUF out;
    // The article is joined straight to the name, so any space between them has to come from
    // gram_getarticle.
    out.strcpy(gram_getarticle(base.buffer()));
    out.strcat(base.buffer());
    return out;
}

BUF msg_buildPossessive(MOB *mob, ITEM *item, const char *name)
{
    BUF out;
    out.reference(gram_getpossessive(msg_getPerson(mob, item, name)));
    return out;
}

BUF msg_buildReflexive(MOB *mob, ITEM *item, const char *name)
{
    BUF out;
    out.reference(gram_getreflexive(msg_getPerson(mob, item, name)));
    return out;
}

BUF msg_buildVerb(const char *verb, MOB *mob, ITEM *item, const char *name)
{
    return gram_conjugate(verb, msg_getPerson(mob, item, name));
}

namespace
{
struct PARTICIPANT {
    MOB *mob;
    ITEM *item;
    const char *name;
};

// Identity is by pointer, and null never matches null. Two participants given only by name are
// therefore different even when the names are equal, and both are written out.
bool isSameParticipant(const PARTICIPANT &a, const PARTICIPANT &b)
{
    return (a.mob && a.mob == b.mob) || (a.item && a.item == b.item);
}

// The object's name, or its reflexive pronoun when it is the subject itself.
BUF objectName(const PARTICIPANT &subj, const PARTICIPANT &obj, bool article)
{
    if (isSameParticipant(subj, obj))
        return msg_buildReflexive(obj.mob, obj.item, obj.name);
    return msg_buildFullName(obj.mob, obj.item, obj.name, article);
}

// Expands the escape at fmt[0] == '%'; returns the characters consumed.
int expandEscape(const char *fmt, const PARTICIPANT &subj, const PARTICIPANT &obj, const char *verb,
                 BUF &out)
{
    switch (fmt[1]) {
    case 'S':
        out.strcat(msg_buildFullName(subj.mob, subj.item, subj.name, true).buffer());
        break;
    case 'O':
        out.strcat(objectName(subj, obj, true).buffer());
        break;
    case 'o':
        out.strcat(objectName(subj, obj, false).buffer());
        break;
    case 'r':
        out.strcat(msg_buildPossessive(subj.mob, subj.item, subj.name).buffer());
        break;
    case 'v':
        // Only the full form and the overload with a verb argument can supply this; formats sent
        // through the others must write their verbs in angle brackets.
        ORC_ASSERT(verb);
        out.strcat(msg_buildVerb(verb, subj.mob, subj.item, subj.name).buffer());
        break;
    case '%':
    // "%%" and "%<" give the plain character, the latter being the way to print a '<' without
    // starting a verb.
    case '<':
        out.append(fmt[1]);
        break;
    case '\0':
        // A lone '%' ends the format and stands for nothing.
        return 1;
    // An unknown escape adds nothing to the text, but both its characters are still consumed.
    default:
        break;
    }
    return 2;
}

// Conjugates the verb between fmt[0] == '<' and the next '>'; returns the characters consumed.
int expandVerb(const char *fmt, const PARTICIPANT &subj, BUF &out)
{
    const char *msg = fmt + 1;
    BUF verb;
    verb.strcpy("");
    while (*msg && *msg != '>')
        verb.append(*msg++);
    // The loop also stops at the end of the format, where stepping over a '>' that is not there
    // would carry the caller past the terminator.
    ORC_ASSERT(*msg == '>');
    out.strcat(msg_buildVerb(verb.buffer(), subj.mob, subj.item, subj.name).buffer());
    // For "<hit>" msg stops at offset 4, so 5 characters are consumed, both brackets included.
    return int(msg - fmt) + 1;
}
} // namespace

BUF msg_render(const char *fmt, MOB *subj, ITEM *subjItem, const char *subjName, const char *verb,
               MOB *obj, ITEM *objItem, const char *objName)
{
    const PARTICIPANT s{subj, subjItem, subjName};
    const PARTICIPANT o{obj, objItem, objName};
    BUF out;
    out.strcpy("");
    // A null format renders like an empty one. Each branch advances fmt by what it consumed, and a
    // '>' with no '<' before it is copied as it stands.
    while (fmt && *fmt) {
        if (*fmt == '%')
            fmt += expandEscape(fmt, s, o, verb, out);
        else if (*fmt == '<')
            fmt += expandVerb(fmt, s, out);
        else
            out.append(*fmt++);
    }
    if (gram_isendsentence(char(out.lastchar())))
        out.strcat("  ");
    // Capitalizing waits until the escapes are expanded, since a format may begin with %S and the
    // first letter then comes from a name.
    return gram_capitalize(out);
}

void msg_format(const char *fmt, MOB *subj, ITEM *subjItem, const char *subjName, const char *verb,
                MOB *obj, ITEM *objItem, const char *objName)
{
    // Held across rendering too: names are drawn at random and must not interleave.
    std::lock_guard<LOCK> hold(glbMsgLock);
    msg_report(msg_render(fmt, subj, subjItem, subjName, verb, obj, objItem, objName));
}

// With no object passed, %O and %o fall back to the "no tea" name.
void msg_format(const char *fmt, MOB *subj)
{
    msg_format(fmt, subj, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void msg_format(const char *fmt, ITEM *subj)
{
    msg_format(fmt, nullptr, subj, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void msg_format(const char *fmt, MOB *subj, MOB *obj)
{
    msg_format(fmt, subj, nullptr, nullptr, nullptr, obj, nullptr, nullptr);
}

void msg_format(const char *fmt, MOB *subj, ITEM *obj)
{
    msg_format(fmt, subj, nullptr, nullptr, nullptr, nullptr, obj, nullptr);
}

// An object given by name never counts as the subject, so %O and %o write the name and not a
// reflexive.
void msg_format(const char *fmt, MOB *subj, const char *objName)
{
    msg_format(fmt, subj, nullptr, nullptr, nullptr, nullptr, nullptr, objName);
}

void msg_format(const char *fmt, MOB *subj, const char *verb, MOB *obj)
{
    msg_format(fmt, subj, nullptr, nullptr, verb, obj, nullptr, nullptr);
}
