// The pop-up: a text shown over the running frame until the player presses a key.
#include "app/interface.h"

#include "ui/gfxengine.h"
#include "ui/panel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void openPopUp(const char *text, bool timeBar)
{
    glbPopUp->clear();
    glbPopUp->resize(50, 48);
    glbPopUp->move(15, 1);
    glbPopUp->appendText("\n");
    glbPopUpActive = true;
    glbPopUp->appendText(text);
    // The panel keeps only the rows above its cursor, so a last line without its line feed
    // would be lost.
    size_t length = text ? strlen(text) : 0;
    if (length && text[length - 1] != '\n')
        glbPopUp->newLine();
    // The minimum-time bar fills the bottom row, which must be one the text leaves empty.
    bool endsEmpty = length == 0 || (length >= 2 && !strcmp(text + length - 2, "\n\n"));
    if (timeBar && !endsEmpty)
        glbPopUp->newLine();
    glbPopUp->erase();
    glbPopUp->shrinkToFit();
}

void closePopUp()
{
    glbPopUpActive = false;
    glbPopUp->erase();
    glbPopUp->resize(50, 30);
    glbPopUp->move(15, 10);
    redrawWorld();
}

namespace
{

// The bottom row fills from the left while keys are still ignored.
void showMinimumTime(uint32_t elapsed, int minms)
{
    float f = std::clamp(float(elapsed) / float(minms), 0.0f, 1.0f);
    int cells = int(std::trunc(f * glbPopUp->getW() + 0.5f));
    glbPopUp->fillRect(0, glbPopUp->getH() - 1, cells, 1, ATTR_GREY_ON_MAROON_B);
}

} // namespace

int popupText(const char *text, int minms)
{
    uint32_t start = gfx_elapsedMs();
    openPopUp(text, minms > 0);
    int key = 0;
    while (!gfx_isWindowClosed()) {
        redrawWorld();
        key = gfx_getKey(false);
        if (minms <= 0) {
            if (key)
                break;
            continue;
        }
        uint32_t elapsed = gfx_elapsedMs() - start;
        showMinimumTime(elapsed, minms);
        if (key && elapsed >= uint32_t(minms))
            break;
        key = 0;
    }
    closePopUp();
    return key;
}

int popupText(const BUF &text, int minms)
{
    return popupText(text.buffer(), minms);
}

int popupTextFor(const BUF &text, int ms)
{
    const uint32_t start = gfx_elapsedMs();
    openPopUp(text.buffer(), false);
    int key = 0;
    while (!key && !gfx_isWindowClosed() && gfx_elapsedMs() - start < uint32_t(ms)) {
        redrawWorld();
        key = gfx_getKey(false);
    }
    closePopUp();
    return key;
}
