// The help: its pages in turn, the keys first.
#include "app/interface.h"

#include "core/text.h"

#include <iterator>
#include <string>

namespace
{
// Looks up the text of each page in turn, adds a page count and shows it in a pop-up that waits
// for a key.
const int KEY_ESCAPE = 27;
const char *const PAGES[] = {"help", "help::play", "help::win", "help::map"};
} // namespace

void showHelp()
{
    const int pages = int(std::size(PAGES));
    for (int page = 0; page < pages; page++) {
        BUF body = text_lookup("game", PAGES[page]);
        std::string text = body.buffer() ? body.buffer() : "";
        text += "Page " + std::to_string(page + 1) + " of " + std::to_string(pages) +
                (page + 1 < pages ? ": a key for more, Escape to close." : ".");
        int key = popupText(text.c_str(), 0);
        // A closed window gives 0, so it ends the help just as Escape does.
        if (!key || key == KEY_ESCAPE)
            return;
    }
}
