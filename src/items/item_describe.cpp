// ITEM descriptions: the statistics lines and the long text shown when an item is examined.
#include "items/item.h"

#include "core/text.h"
#include "world/game_state.h"

#include <cstdlib>

namespace
{
// Builds the text of an examined item by appending to one buffer, each helper adding whole lines.
// getDetailedDescription gathers the statistics, and getLongDescription puts them between the
// capitalised name and the text looked up for the item. What an unidentified ring does is held
// back from both.
void appendQuartiles(BUF &out, const char *fmt, int value, const DPDF &damage)
{
    int lo, q1, median, q3, hi;
    damage.getQuartile(lo, q1, median, q3, hi);
    BUF line;
    line.sprintf(fmt, value, lo, q1, median, q3, hi);
    out.strcat(line.buffer());
}

void appendRingLines(BUF &out, const RING_DEF &ring)
{
    BUF line;
    if (ring.element != ELEMENT_NONE) {
        BUF element = gram_capitalize(glb_elementdefs[ring.element]);
        // The sign picks the wording and is then dropped: a resist of -20 reads "Vulnerable: 20".
        if (ring.resist >= 0)
            line.sprintf("%s Resist: %d\n", element.buffer(), ring.resist);
        else
            line.sprintf("%s Vulnerable: %d\n", element.buffer(), -ring.resist);
        out.strcat(line.buffer());
    }
    if (ring.deflection) {
        line.sprintf("Deflection: %d\n", ring.deflection);
        out.strcat(line.buffer());
    }
}

// A missing or empty entry adds only the line feed.
void appendText(BUF &out, const char *key)
{
    BUF text = text_lookup("item", key);
    out.strcat("\n");
    if (text.strlen() && !text.startsWith("Missing text entry: "))
        out.strcat(text.buffer());
}
} // namespace

BUF ITEM::getDetailedDescription() const
{
    BUF out;
    out.strcpy("");
    if (isMelee()) {
        DPDF damage = getMeleeDPDF();
        // Applied to melee damage only; the ranged distribution below is shown as it comes.
        damage.applyGivenGreaterThan(0);
        appendQuartiles(out, "Accuracy: %d\nDamage: \n%d..%d..%d..%d..%d\n",
                        glb_itemdefs[myDefinition].accuracy, damage);
    }
    if (isRanged())
        appendQuartiles(out, "Range: %d\nDamage:\n%d..%d..%d..%d..%d\n", getRangeRange(),
                        getRangeDPDF());
    if (isArmour()) {
        BUF line;
        line.sprintf("Armour: %d\n", getAC());
        out.strcat(line.buffer());
    }
    // isRing comes first because the magic class is an index into glb_ringdefs only for a ring.
    if (isRing() && isMagicClassKnown())
        appendRingLines(out, glb_ringdefs[getMagicClass()]);
    return out;
}

BUF ITEM::getLongDescription() const
{
    BUF out = gram_capitalize(getName());
    out.strcat("\n");
    BUF stats = getDetailedDescription();
    // The blank line under the name belongs to the statistics, so an item without any gets no
    // double gap.
    if (stats.strlen()) {
        out.strcat("\n");
        out.strcat(stats.buffer());
    }
    // Under the delusion such a body falls back to the text of its raw name, in keeping with
    // getName, which then calls it an orc.
    bool villagerBody = myMobType != MOB_NONE && glb_mobdefs[myMobType].deludedorc && !glbDelusion;
    appendText(out, villagerBody ? "body" : getRawName().buffer());
    // Once identified, getRawName gives the true name, so the appearance and its own text are
    // added here.
    if (isMagicClassKnown() && (isPotion() || isRing())) {
        BUF appearance = gram_capitalize(glb_itemdefs[myDefinition].name);
        // Texts do not end in a line feed; the appearance still gets a line of its own.
        if (out.lastchar() != '\n')
            out.strcat("\n");
        out.strcat("Base Type: ");
        out.strcat(appearance.buffer());
        out.strcat("\n");
        appendText(out, glb_itemdefs[myDefinition].name);
    }
    return out;
}
