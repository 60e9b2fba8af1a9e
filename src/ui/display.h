// DISPLAY: the world view, the rectangle of the console that shows the level around the viewer.
#pragma once

// The engine and every map hold a pointer to it; the drawing itself runs on the interface thread.
class DISPLAY
{
public:
    DISPLAY(int x, int y, int width, int height);
    DISPLAY(const DISPLAY &) = delete;
    DISPLAY &operator=(const DISPLAY &) = delete;

    int getX() const { return myX; }
    int getY() const { return myY; }
    int getWidth() const { return myWidth; }
    int getHeight() const { return myHeight; }

private:
    int myX, myY;
    int myWidth, myHeight;
};
