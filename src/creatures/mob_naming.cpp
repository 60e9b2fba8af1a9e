// MOB: names (orc names under the delusion), grammatical person, looks and the examine text.
#include "creatures/mob.h"

#include "core/rand.h"
#include "core/text.h"
#include "world/game_state.h"

namespace
{
// Chooses the words and the glyph by which a creature is shown. While glbDelusion is set, kinds
// marked deludedorc get a drawn orc name, a substitute glyph and an examine text with the figures
// withheld. For the avatar getName answers "you" before any of that, while getRawName makes no
// such exception. The examine text starts from the raw name, which for undeluded creatures is also
// the key of their text entry.
const char *theOrcNames[] = {
    "orc", "blood-slathering orc", "grevish orc", "enraged orc", "evil orc", nullptr};

bool isDeludedOrc(const MOB_DEF &def)
{
    return def.deludedorc && glbDelusion;
}

// Texts that are missing or empty are left out rather than shown.
void appendEntry(BUF &out, const char *key)
{
    BUF entry = text_lookup("mob", key);
    if (entry.isstring() && !entry.startsWith("Missing text entry: "))
        out.strcat(entry.buffer());
}

void appendQuartiles(BUF &out, const DPDF &damage)
{
    int lo, q1, median, q3, hi;
    damage.getQuartile(lo, q1, median, q3, hi);
    BUF line;
    line.sprintf(" (%d..%d..%d..%d..%d)", lo, q1, median, q3, hi);
    out.strcat(line.buffer());
}
} // namespace

const char *MOB::getName() const
{
    if (isAvatar())
        return "you";
    return getRawName();
}

const char *MOB::getRawName() const
{
    // Drawn anew on each call, so two calls for the same deluded orc may differ; a caller that
    // needs one name twice must keep the first.
    if (isDeludedOrc(getDef()))
        return rand_string(theOrcNames);
    return getDef().name;
}

VERB_PERSON MOB::getPerson() const
{
    return isAvatar() ? VERB_YOU : VERB_IT;
}

void MOB::getLook(unsigned char &symbol, ATTR_NAMES &attr) const
{
    const MOB_DEF &def = getDef();
    symbol = def.symbol;
    attr = def.attr;
    if (isDeludedOrc(def)) {
        symbol = def.deludedsymbol;
        attr = def.deludedattr;
    }
    // Tested last, so that red replaces the normal and the deluded colour alike; the symbol stays.
    if (isDead())
        attr = ATTR_RED;
}

BUF MOB::getLongDescription() const
{
    const char *name = getRawName();
    BUF out = gram_capitalize(name);
    out.strcat("\n\n");
    if (isDeludedOrc(getDef())) {
        out.strcat("Health: ??\nMelee Weapon: ??\n\n");
        // Looked up under the fixed key "orc" rather than the drawn name, and returned before any
        // real health or weapon figure is added.
        appendEntry(out, "orc");
        return out;
    }
    BUF line;
    line.sprintf("Health: %d\nMelee Weapon: %s", myHP, getMeleeWeaponName());
    out.strcat(line.buffer());
    appendQuartiles(out, getMeleeDPDF());
    out.strcat("\n");
    if (getDef().hasranged) {
        line.sprintf("Ranged Weapon: %s", getRangedWeaponName());
        out.strcat(line.buffer());
        appendQuartiles(out, getRangedDPDF());
        line.sprintf(", Range %d\n", getRangedRange());
        out.strcat(line.buffer());
    }
    out.strcat("\n");
    appendEntry(out, name);
    return out;
}
