"""Reads and changes a saved game's bytes, for window tests that start from a prepared save."""

import struct

NUM_ITEMS = 58
HEAD = 4 * 4 + NUM_ITEMS * 8 + 2 * (16 + 4)
ITEM_BYTES = 42
MOB_BYTES = 140
MOB_AVATAR = 1
FLAG_TRAP = 0x08


class SaveFile:
    """The rooms of a save, with the offsets of their creatures and squares."""

    def __init__(self, data):
        self.data = bytearray(data)
        self.rooms = []
        at = HEAD
        count = self.int32(at)
        at += 4
        for _ in range(count):
            room = {"w": self.int32(at + 12), "h": self.int32(at + 16), "mobs": []}
            at += 20
            at += 4 + self.int32(at) * ITEM_BYTES
            mobs = self.int32(at)
            at += 4
            for _ in range(mobs):
                carried = [at + MOB_BYTES + k * ITEM_BYTES for k in range(self.int32(at + 136))]
                room["mobs"].append({"at": at, "items": carried})
                at += MOB_BYTES + len(carried) * ITEM_BYTES
            at += 4 + self.int32(at) * 32
            room["flags"] = at + room["w"] * room["h"]
            at += 2 * room["w"] * room["h"] + 3 + 16
            self.rooms.append(room)

    def int32(self, at):
        return struct.unpack_from("<i", self.data, at)[0]

    def set_int32(self, at, value):
        struct.pack_into("<i", self.data, at, value)

    def avatar(self):
        for index, room in enumerate(self.rooms):
            for mob in room["mobs"]:
                if self.int32(mob["at"]) == MOB_AVATAR:
                    return index, mob
        raise ValueError("no avatar in the save")


def on_the_brink(path):
    """The avatar keeps 1 health, its gear is broken and every square of its room hides a trap."""
    with open(path, "rb") as saved:
        save = SaveFile(saved.read())
    index, avatar = save.avatar()
    save.set_int32(avatar["at"] + 68, 1)
    for item in avatar["items"]:
        save.data[item + 36] = 1
    room = save.rooms[index]
    for square in range(room["w"] * room["h"]):
        save.data[room["flags"] + square] |= FLAG_TRAP
    with open(path, "wb") as saved:
        saved.write(save.data)
