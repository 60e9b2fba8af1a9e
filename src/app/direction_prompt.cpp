// The direction prompts of shooting, throwing and casting.
#include "app/interface.h"
#include "app/item_menus.h"
#include "app/menu_keys.h"

#include "core/rand.h"
#include "creatures/msg.h"
#include "ui/gfxengine.h"
#include "ui/panel.h"

bool askDirection(const char *question, int &dx, int &dy)
{
    // What the engine still holds back comes before the question.
    glbMessagePanel->pageHeldText();
    msg_report(question);
    int key;
    bool chosen = readKey(key) && gfx_cookDir(key, dx, dy, GFX_COOKDIR_ALL) && (dx || dy);
    msg_report(chosen ? rand_dirtoname(dx, dy) : "Cancelled.  ");
    msg_newturn();
    return chosen;
}

void firePrompt()
{
    int dx, dy;
    if (askDirection("Shoot in what direction?  ", dx, dy))
        menu_queue(ACTION_FIRE, dx, dy);
}

bool doThrow(int uid)
{
    int dx, dy;
    if (!askDirection("Throw in which direction?  ", dx, dy))
        return false;
    menu_queue(ACTION_THROW, dx, dy, uid);
    return true;
}
