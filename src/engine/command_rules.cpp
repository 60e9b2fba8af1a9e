// The rules of the actions: one line an action, which a new action adds.
#include "engine/command_rules.h"

#include "creatures/shop.h"
#include "defs/glbdef.h"

#include <iterator>

namespace
{
constexpr ARG_RANGE UNUSED{0, 0};
constexpr ARG_RANGE ANY{INT32_MIN, INT32_MAX};
constexpr ARG_RANGE STEP{-1, 1};
// A quarter turn, a half turn or three.
constexpr ARG_RANGE TURNS{1, 3};
// An item's place in the pack; the action finds whether one is there.
constexpr ARG_RANGE ITEM{0, INT32_MAX};
constexpr ARG_RANGE SPELL{SPELL_NONE + 1, NUM_SPELLS - 1};
constexpr ARG_RANGE SERVICE{SHOP_NONE + 1, NUM_SHOPS - 1};
constexpr ARG_RANGE PRICE{0, INT32_MAX};
// A room of the level, or a column or row of it; the travel finds whether it is there.
constexpr ARG_RANGE SQUARE{0, INT32_MAX};

const ACTION_RULE RULES[] = {
    // A depth the save file could not hold starts the first level; a restart is always
    // carried out, as the interface waits for the level it makes.
    {ACTION_RESTART, ANY, ANY, ANY},
    {ACTION_BUMP, STEP, STEP, UNUSED},
    {ACTION_FIRE, STEP, STEP, UNUSED},
    {ACTION_ROTATE, TURNS, UNUSED, UNUSED},
    {ACTION_DROP, ITEM, UNUSED, UNUSED},
    {ACTION_BREAK, ITEM, UNUSED, UNUSED},
    {ACTION_QUAFF, ITEM, UNUSED, UNUSED},
    {ACTION_EAT, ITEM, UNUSED, UNUSED},
    {ACTION_MEDITATE, UNUSED, UNUSED, UNUSED},
    {ACTION_SEARCH, UNUSED, UNUSED, UNUSED},
    {ACTION_WAIT, UNUSED, UNUSED, UNUSED},
    // Answered whatever it holds, as the interface waits for the answer.
    {ACTION_SAVE, ANY, ANY, ANY},
    {ACTION_CAST, STEP, STEP, SPELL},
    // The argument is the service's own: the offers of the shop decide it with the price.
    {ACTION_SHOP, SERVICE, PRICE, ANY},
    {ACTION_THROW, STEP, STEP, ITEM},
    {ACTION_WEAR, ITEM, UNUSED, UNUSED},
    {ACTION_EXPLORE, UNUSED, UNUSED, UNUSED},
    {ACTION_TRAVEL, SQUARE, SQUARE, SQUARE},
    {ACTION_TRAVEL_VILLAGE, UNUSED, UNUSED, UNUSED},
    {ACTION_REST, UNUSED, UNUSED, UNUSED},
    {ACTION_STOP, UNUSED, UNUSED, UNUSED},
};
} // namespace

const ACTION_RULE *command_rule(int32_t action)
{
    for (const ACTION_RULE &rule : RULES)
        if (rule.action == action)
            return &rule;
    return nullptr;
}

bool command_inRange(const COMMAND &command)
{
    const ACTION_RULE *rule = command_rule(command.myAction);
    return rule && rule->dx.holds(command.myDX) && rule->dy.holds(command.myDY) &&
           rule->dz.holds(command.myDZ);
}
