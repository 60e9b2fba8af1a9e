// POS: the position record of the save file.
#include "world/pos.h"

#include "world/save_bytes.h"

void POS::save(SAVE_WRITER &out) const
{
    out.int32(myX);
    out.int32(myY);
    out.int32(myAngle);
    out.int32(myRoomId);
}

// Only the angle and the room's sign can be checked here; the level checks the square.
POS POS::load(SAVE_READER &in)
{
    POS pos;
    pos.myX = in.int32();
    pos.myY = in.int32();
    pos.myAngle = in.range(0, 3, "a position's angle is out of range");
    pos.myRoomId = in.range(-1, INT32_MAX, "a position's room is out of range");
    return pos;
}
