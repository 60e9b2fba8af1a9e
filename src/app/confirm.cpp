// Questions that guard a choice the player cannot take back.
#include "app/interface.h"

#include <string>

bool askYesNo(const char *question)
{
    std::string text = std::string(question) + "\n\n  y  Yes\n  n  No (as any other key)\n";
    int key = popupText(text.c_str(), 0);
    return key == 'y' || key == 'Y';
}

bool confirmGiveUp()
{
    return askYesNo("Give up this game and start a new one?");
}
