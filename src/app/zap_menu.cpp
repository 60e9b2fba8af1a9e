// The spell list of the books carried, and the casting of a spell.
#include "app/held_map.h"
#include "app/interface.h"
#include "app/item_menus.h"
#include "app/menu_keys.h"

#include "creatures/mob.h"
#include "ui/chooser.h"

// Line i of the chooser and entry i of spells belong together, so each appended line has its
// entry; the message lines get SPELL_NONE. A null avatar yields one such line.
void buildZapList(MOB *avatar, PTRLIST<SPELL_NAMES> &spells)
{
    glbChooser->clear();
    glbChooser->myAttr = ATTR_LIGHTGREY;
    spells.clear();
    int choice = 0;
    if (avatar) {
        for (int s = SPELL_NONE + 1; s < NUM_SPELLS; s++) {
            ITEM_NAMES book = glb_spelldefs[s].book;
            if (book == ITEM_NONE || !avatar->hasItem(book))
                continue;
            // The entry count before the append is the index this spell is about to get, so the
            // cursor starts on the spell cast last if its book is still carried.
            if (s == glbLastSpell)
                choice = spells.entries();
            BUF line;
            line.sprintf("Cast %s", glb_spelldefs[s].name);
            glbChooser->appendChoice(line);
            spells.append(SPELL_NAMES(s));
        }
    } else {
        glbChooser->appendChoice("The dead can cast nothing.");
        spells.append(SPELL_NONE);
    }
    if (!spells.entries()) {
        glbChooser->appendChoice("You know no magic spells.");
        spells.append(SPELL_NONE);
    }
    glbChooser->setChoice(choice);
    glbChooserActive = true;
}

void zapMenu()
{
    // held stays in scope until castSpell() has returned, as avatar was taken from it.
    HELD_MAP held(glbMap);
    MOB *avatar = held.avatar();
    PTRLIST<SPELL_NAMES> spells;
    buildZapList(avatar, spells);
    int key;
    while (readMenuKey(key)) {
        if (key == KEY_ENTER || key == KEY_SPACE || key == 'z' || key == '+') {
            SPELL_NAMES spell = spells(glbChooser->getChoice());
            if (spell != SPELL_NONE) {
                // The list is switched off before castSpell(), which may ask for a direction.
                glbChooserActive = false;
                castSpell(avatar, spell);
            }
            break;
        }
        if (key == KEY_ESCAPE || key == 'i')
            break;
    }
    glbChooserActive = false;
}

// Leaving the direction question queues nothing and keeps glbLastSpell. A spell without a
// direction is queued with 0, 0.
void castSpell(MOB *, SPELL_NAMES spell)
{
    int dx = 0, dy = 0;
    if (glb_spelldefs[spell].needsdirection && !askDirection("Cast in which direction?  ", dx, dy))
        return;
    glbLastSpell = spell;
    menu_queue(ACTION_CAST, dx, dy, spell);
}
