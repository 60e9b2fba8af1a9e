// Keys: SDL2's key-then-text events cooked into one code per press, directions, and the real
// event path through the console.
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/console_fixture.h"
#include "ui/gfxengine.h"

namespace
{

// Value-initialising the event zeroes the modifiers and the text, so a case holds only what it
// sets itself. The character stays 0 for keys that are told apart by their code alone.
TCOD_key_t vk(TCOD_keycode_t code, char c = 0)
{
    TCOD_key_t key{};
    key.vk = code;
    key.c = c;
    key.pressed = true;
    return key;
}

// Sets the left control flag but keeps the plain letter as the character, so turning it into a
// control code is the cooker's work: 'p' is 112, and its low five bits give 16, the code the table
// expects.
TCOD_key_t ctrl(char c)
{
    TCOD_key_t key = vk(TCODK_CHAR, c);
    key.lctrl = true;
    return key;
}

// A text event carries its characters in the text field and leaves c at 0. snprintf cuts the
// string to the field's size and always ends it with a null.
TCOD_key_t text(const char *typed)
{
    TCOD_key_t key = vk(TCODK_TEXT);
    snprintf(key.text, sizeof(key.text), "%s", typed);
    return key;
}

// The two lists run side by side: codes[i] is what cooking events[i] must return, with 0 for an
// event that gives no key.
struct KeyCase {
    const char *name;
    std::vector<TCOD_key_t> events;
    std::vector<int> codes;
};

// Character keys give 0 at the press and wait for their text, because only the text knows about
// shift: '/' followed by "?" gives 0, then '?'. Keypad keys and space answer at the press, so the
// text after them must give 0 or one press would count twice. That drop ends with the next press:
// keypad 5, then the 5 key with its text, gives '5', 0, '5'.
TEST(CookKey, EveryPressGivesTheOneCodeTyped)
{
    const KeyCase cases[] = {
        {"a capital comes from its text", {vk(TCODK_CHAR, 'q'), text("Q")}, {0, 'Q'}},
        {"a small letter", {vk(TCODK_CHAR, 'q'), text("q")}, {0, 'q'}},
        {"shift is no key", {vk(TCODK_SHIFT), vk(TCODK_CHAR, 'o'), text("O")}, {0, 0, 'O'}},
        {"a shifted symbol", {vk(TCODK_CHAR, '/'), text("?")}, {0, '?'}},
        {"a shifted digit", {vk(TCODK_8, '8'), text("*")}, {0, '*'}},
        {"a plain digit", {vk(TCODK_5, '5'), text("5")}, {0, '5'}},
        {"keypad 5 drops its text", {vk(TCODK_KP5), text("5")}, {'5', 0}},
        {"keypad + drops its text", {vk(TCODK_KPADD), text("+")}, {'+', 0}},
        {"keypad * and .",
         {vk(TCODK_KPMUL), text("*"), vk(TCODK_KPDEC), text(".")},
         {'*', 0, '.', 0}},
        {"keypad without text (no num lock)",
         {vk(TCODK_KP8), vk(TCODK_CHAR, 'x'), text("x")},
         {'8', 0, 'x'}},
        {"a key pressed again after the keypad is not dropped",
         {vk(TCODK_KP5), vk(TCODK_5, '5'), text("5")},
         {'5', 0, '5'}},
        {"space drops its text", {vk(TCODK_SPACE, ' '), text(" ")}, {' ', 0}},
        {"two spaces are two keys",
         {vk(TCODK_SPACE, ' '), text(" "), vk(TCODK_SPACE, ' '), text(" ")},
         {' ', 0, ' ', 0}},
        {"escape, enter, keypad enter, tab, backspace",
         {vk(TCODK_ESCAPE), vk(TCODK_ENTER, 13), vk(TCODK_KPENTER), vk(TCODK_TAB, 9),
          vk(TCODK_BACKSPACE, 8)},
         {27, 10, 10, 9, 8}},
        {"movement keys",
         {vk(TCODK_UP), vk(TCODK_LEFT), vk(TCODK_RIGHT), vk(TCODK_DOWN), vk(TCODK_PAGEUP),
          vk(TCODK_PAGEDOWN), vk(TCODK_HOME), vk(TCODK_END)},
         {GFX_KEYUP, GFX_KEYLEFT, GFX_KEYRIGHT, GFX_KEYDOWN, GFX_KEYPAGEUP, GFX_KEYPAGEDOWN,
          GFX_KEYHOME, GFX_KEYEND}},
        {"function keys", {vk(TCODK_F1), vk(TCODK_F12)}, {GFX_KEYF1, GFX_KEYF12}},
        {"insert is 0", {vk(TCODK_INSERT)}, {'0'}},
        {"keys without a code",
         {vk(TCODK_DELETE), vk(TCODK_CONTROL), vk(TCODK_CAPSLOCK)},
         {0, 0, 0}},
        {"text of an input method is no key", {text("\xc3\xa9"), text("ab")}, {0, 0}},
        {"control and a letter, with or without a text after it",
         {ctrl('p'), ctrl('p'), text("p"), vk(TCODK_CHAR, 'p'), text("p")},
         {16, 16, 0, 0, 'p'}},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The cooker remembers the last press between calls, so each case needs a new one. A
        // keypad key at the end of one case could otherwise swallow the first text of the next.
        GFX_KEYCOOKER cooker;
        std::vector<int> got;
        for (const TCOD_key_t &e : c.events)
            got.push_back(cooker.cook(e));
        // Comparing whole lists also pins the event at which a code appears, not just which codes
        // come out.
        EXPECT_EQ(got, c.codes);
    }
}

// Escape gives 27 at the press, without waiting for a text, so the 0 here can only come from the
// pressed flag being false.
TEST(CookKey, ReleasesGiveNothing)
{
    GFX_KEYCOOKER cooker;
    TCOD_key_t released = vk(TCODK_ESCAPE);
    released.pressed = false;
    EXPECT_EQ(cooker.cook(released), 0);
}

// The offsets count only when accepted is true; refused rows carry 0, 0 as filler. Down is
// positive y, so '2' and 'j' give dy 1.
struct DirCase {
    int key;
    GFX_Cookdir mode;
    bool accepted;
    int dx, dy;
};

// Digits, vi letters and cursor keys must agree on each of the eight directions. The mode is a set
// of flags: horizontal, vertical and staying put are allowed separately, and a diagonal needs both
// of the first two.
TEST(CookDir, AcceptsTheDirectionsItsModeAllows)
{
    const auto HV = GFX_COOKDIR_HORIZONTAL;
    const auto V = GFX_COOKDIR_VERTICAL;
    const auto ALL = GFX_COOKDIR_ALL;
    // The cast brings the combined flags back to the enum type. Staying put is not among them, so
    // '9' is accepted as 1, -1 while '5' is refused.
    const auto HORV = (GFX_Cookdir)(GFX_COOKDIR_HORIZONTAL | GFX_COOKDIR_VERTICAL);
    const DirCase cases[] = {
        {'1', ALL, true, -1, 1},
        {'b', ALL, true, -1, 1},
        {GFX_KEYEND, ALL, true, -1, 1},
        {'3', ALL, true, 1, 1},
        {'n', ALL, true, 1, 1},
        {GFX_KEYPAGEDOWN, ALL, true, 1, 1},
        {'7', ALL, true, -1, -1},
        {'y', ALL, true, -1, -1},
        {GFX_KEYHOME, ALL, true, -1, -1},
        {'9', ALL, true, 1, -1},
        {'u', ALL, true, 1, -1},
        {GFX_KEYPAGEUP, ALL, true, 1, -1},
        {'4', ALL, true, -1, 0},
        {'h', ALL, true, -1, 0},
        {GFX_KEYLEFT, ALL, true, -1, 0},
        {'6', ALL, true, 1, 0},
        {'l', ALL, true, 1, 0},
        {GFX_KEYRIGHT, ALL, true, 1, 0},
        {'2', ALL, true, 0, 1},
        {'j', ALL, true, 0, 1},
        {GFX_KEYDOWN, ALL, true, 0, 1},
        {'8', ALL, true, 0, -1},
        {'k', ALL, true, 0, -1},
        {GFX_KEYUP, ALL, true, 0, -1},
        {' ', ALL, true, 0, 0},
        {'.', ALL, true, 0, 0},
        {'5', ALL, true, 0, 0},
        // Diagonals need both axes; the own square needs STAY.
        {'1', V, false, 0, 0},
        {GFX_KEYEND, V, false, 0, 0},
        {'9', HV, false, 0, 0},
        {'9', HORV, true, 1, -1},
        {' ', V, false, 0, 0},
        {'5', HORV, false, 0, 0},
        {'4', V, false, 0, 0},
        {GFX_KEYRIGHT, V, false, 0, 0},
        {'8', V, true, 0, -1},
        {'j', V, true, 0, 1},
        {'k', HV, false, 0, 0},
        {'6', HV, true, 1, 0},
        {' ', GFX_COOKDIR_STAY, true, 0, 0},
        {'l', GFX_COOKDIR_STAY, false, 0, 0},
        // Not directions at all.
        {'0', ALL, false, 0, 0},
        {'L', ALL, false, 0, 0},
        {'f', ALL, false, 0, 0},
        {0, ALL, false, 0, 0},
        {GFX_KEYF1, ALL, false, 0, 0},
    };
    for (const DirCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " mode " << c.mode);
        // gfx_cookDir changes its arguments, so it works on copies. No direction gives 99, which
        // makes a write during a refusal visible.
        int key = c.key, dx = 99, dy = 99;
        EXPECT_EQ(gfx_cookDir(key, dx, dy, c.mode), c.accepted);
        // An accepted key is set to 0, which marks it as used up. A refused one must come back
        // with its value and both offsets untouched, so that the caller can still try it as
        // something else.
        if (c.accepted) {
            EXPECT_EQ(key, 0);
            EXPECT_EQ(dx, c.dx);
            EXPECT_EQ(dy, c.dy);
        } else {
            EXPECT_EQ(key, c.key);
            EXPECT_EQ(dx, 99);
            EXPECT_EQ(dy, 99);
        }
    }
}

class GfxGetKey : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        test_openConsole();
        // The queue outlives a single test, so events left by an earlier one would be read first
        // here.
        gfx_clearKeyBuf();
    }
};

// Here the keys go through SDL's queue and not straight into a cooker. The lone shift and the
// dropped texts must not show up as zeros between the codes, since a 0 from gfx_getKey means that
// nothing is waiting.
TEST_F(GfxGetKey, RealEventsGiveOneCodePerPressInOneFrame)
{
    pushKey(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, nullptr);
    pushKey(SDLK_q, SDL_SCANCODE_Q, "Q", KMOD_LSHIFT);
    pushKey(SDLK_SLASH, SDL_SCANCODE_SLASH, "?", KMOD_LSHIFT);
    pushKey(SDLK_8, SDL_SCANCODE_8, "*", KMOD_LSHIFT);
    pushKey(SDLK_KP_5, SDL_SCANCODE_KP_5, "5");
    pushKey(SDLK_SPACE, SDL_SCANCODE_SPACE, " ");
    pushKey(SDLK_F1, SDL_SCANCODE_F1, nullptr);
    pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, nullptr);
    std::vector<int> got;
    // Eight pushes give seven codes, as shift has none. The three reads left over must return 0,
    // which would catch a second code from the text of keypad 5 or space.
    for (int frame = 0; frame < 10; frame++)
        got.push_back(gfx_getKey(false));
    EXPECT_EQ(got, (std::vector<int>{'Q', '?', '*', '5', ' ', GFX_KEYF1, 27, 0, 0, 0}));
}

// The waiting keys cover a letter that needs its text, a keypad key that drops its text, and
// Enter, which is pushed without one. Reading 'b' afterwards shows that clearing leaves nothing
// behind that spoils the next press.
TEST_F(GfxGetKey, ClearKeyBufDropsEverythingWaiting)
{
    pushKey(SDLK_a, SDL_SCANCODE_A, "a");
    pushKey(SDLK_KP_5, SDL_SCANCODE_KP_5, "5");
    pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, nullptr);
    gfx_clearKeyBuf();
    EXPECT_EQ(gfx_getKey(false), 0);
    pushKey(SDLK_b, SDL_SCANCODE_B, "b");
    EXPECT_EQ(gfx_getKey(false), 'b');
}

// A read stopped at the release of a key read before, leaving the presses behind it: the keys
// typed during the death fade closed the text after it.
TEST_F(GfxGetKey, ReleasesOfKeysReadBeforeHideNoPressBehindThem)
{
    // Reading 'a' first makes it a key read before, the condition under which the presses of 'b'
    // and 'c' must still be found and cleared.
    pushLetter('a');
    ASSERT_EQ(gfx_getKey(false), 'a');
    pushLetter('b');
    pushLetter('c');
    gfx_flush();
    gfx_clearKeyBuf();
    EXPECT_EQ(gfx_getKey(false), 0);

    // The second round reads where the first one cleared: after the same start, 'b' itself must
    // come out, not 0.
    pushLetter('a');
    ASSERT_EQ(gfx_getKey(false), 'a');
    pushLetter('b');
    gfx_flush();
    EXPECT_EQ(gfx_getKey(false), 'b');
}

} // namespace
