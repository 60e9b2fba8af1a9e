// DISPLAY: the world view's place on the console.
#include "ui/display.h"

DISPLAY::DISPLAY(int x, int y, int width, int height)
    : myX(x), myY(y), myWidth(width), myHeight(height)
{
}
