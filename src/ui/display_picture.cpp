// DISPLAY picture: the world view as last drawn, put back while nothing it was drawn from changed.
#include "ui/display.h"

#include "world/game_state.h"
#include "world/map.h"

namespace
{
bool sameView(const POS &a, const POS &b)
{
    return a == b && a.angle() == b.angle();
}
} // namespace

// The memory is the display's own, and any change to it forgets the picture; the map is a copy
// that never changes. Every other input of a frame is compared here.
bool DISPLAY::pictureStillHolds(const POS &centre, bool blind) const
{
    if (!myFixedMaps || myPlainFrames || myFading || !myPicture.taken())
        return false;
    const PICTURE_INPUTS &was = myPictureInputs;
    const MAP *map = centre.map();
    return map && map == was.map && map->getId() == was.mapId && sameView(centre, was.centre) &&
           blind == was.blind && glbDelusion == was.delusion;
}

void DISPLAY::keepPicture(const POS &centre, bool blind)
{
    if (!myFixedMaps || myPlainFrames || !myPicture.take(myX, myY, myWidth, myHeight))
        return;
    const MAP *map = centre.map();
    myPictureInputs = {map, map ? map->getId() : -1, centre, blind, glbDelusion};
}

// The pulse moves every frame, so the few cells drawn in a pulsing colour are drawn again.
void DISPLAY::showKeptPicture()
{
    myPicture.put();
    for (const PULSING_CELL &cell : myPulsingCells)
        gfx_printchar(myX + cell.x, myY + cell.y, cell.symbol, cell.attr);
}

void DISPLAY::forgetPicture()
{
    myPicture.forget();
}
