// Creatures: the choice of weapon, bow and armour, worn rings, surplus, and attack statistics.
#include "creatures/ai_valuation.h"
#include "creatures/creature_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// One item to hand out and the state it is put into after its creation.
struct GEAR {
    ITEM_NAMES kind;
    bool broken;
};

// A kobold carrying the gear in the order given; -1 in `want` means no choice.
struct ChoiceCase {
    const char *name;
    std::vector<GEAR> gear;
    // A pointer to the member function under test, so one loop serves the choice of weapon, bow
    // and armour alike.
    ITEM *(MOB::*lookup)() const;
    // An index into `gear`, which is also the order in which the items are added.
    int want;
};

TEST(MobEquipment, TheBestUnbrokenItemIsChosen)
{
    // The mace and the dagger appear in both orders, which shows that value decides and not the
    // place in the inventory. The broken items are paired with plainer unbroken ones, so a choice
    // by value alone would pick the wrong one.
    const ChoiceCase cases[] = {
        {"nothing to wield", {{ITEM_APPLE, false}}, &MOB::lookupWeapon, -1},
        {"a broken sword loses to a knife",
         {{ITEM_KITCHEN_KNIFE, false}, {ITEM_CRYSTAL_SWORD, true}},
         &MOB::lookupWeapon,
         0},
        {"only broken weapons",
         {{ITEM_MACE, true}, {ITEM_CRYSTAL_SWORD, true}},
         &MOB::lookupWeapon,
         -1},
        {"the better weapon first",
         {{ITEM_MACE, false}, {ITEM_STONE_DAGGER, false}},
         &MOB::lookupWeapon,
         0},
        {"the better weapon last",
         {{ITEM_STONE_DAGGER, false}, {ITEM_MACE, false}},
         &MOB::lookupWeapon,
         1},
        {"a broken long bow loses to a crude bow",
         {{ITEM_LONG_BOW, true}, {ITEM_CRUDE_BOW, false}},
         &MOB::lookupWand,
         1},
        {"bows by value",
         {{ITEM_YEW_LONG_BOW, false}, {ITEM_SHORT_BOW, false}},
         &MOB::lookupWand,
         0},
        {"a knife is no bow", {{ITEM_KITCHEN_KNIFE, false}}, &MOB::lookupWand, -1},
        {"clothes over broken plate",
         {{ITEM_CLOTHES, false}, {ITEM_FULL_PLATEMAIL, true}},
         &MOB::lookupArmour,
         0},
        {"armour by its value",
         {{ITEM_CLOTHES, false}, {ITEM_RING_MAIL, false}, {ITEM_LEATHER_ARMOUR, false}},
         &MOB::lookupArmour,
         1},
    };
    for (const ChoiceCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<MOB> mob(MOB::create(MOB_KOBOLD));
        std::vector<ITEM *> items;
        for (const GEAR &g : c.gear) {
            ITEM *item = ITEM::create(g.kind);
            item->setBroken(g.broken);
            items.push_back(item);
            mob->addItem(item);
        }
        // The outer brackets are needed because a call binds tighter than the member pointer
        // operator.
        ITEM *chosen = (mob.get()->*c.lookup)();
        // The item itself is compared and not its kind, so an equal item in another place would
        // not do.
        EXPECT_EQ(chosen, c.want < 0 ? nullptr : items[size_t(c.want)]);
    }
}

TEST(MobEquipment, PreferencesSettleBrokenItemsAndTies)
{
    std::unique_ptr<ITEM> a(ITEM::create(ITEM_MACE)), b(ITEM::create(ITEM_MACE));
    std::unique_ptr<ITEM> bowA(ITEM::create(ITEM_SHORT_BOW)), bowB(ITEM::create(ITEM_SHORT_BOW));
    std::unique_ptr<ITEM> mailA(ITEM::create(ITEM_CHAIN_MAIL)),
        mailB(ITEM::create(ITEM_CHAIN_MAIL));
    // With every item unbroken, two of the same kind are worth the same, which makes the
    // comparisons below true ties.
    for (ITEM *item : {a.get(), b.get(), bowA.get(), bowB.get(), mailA.get(), mailB.get()})
        item->setBroken(false);
    // Ties go to the candidate, the first argument.
    EXPECT_EQ(MOB::aiLikeMoreWeapon(a.get(), b.get()), a.get());
    // The same pair in the other order gives the other item, so the place of the argument settles
    // the tie and not the item.
    EXPECT_EQ(MOB::aiLikeMoreWeapon(b.get(), a.get()), b.get());
    EXPECT_EQ(MOB::aiLikeMoreWand(bowB.get(), bowA.get()), bowB.get());
    EXPECT_EQ(MOB::aiLikeMoreArmour(mailB.get(), mailA.get()), mailB.get());
    // A missing item loses to a present one on either side, and two missing ones give null.
    EXPECT_EQ(MOB::aiLikeMoreWeapon(nullptr, b.get()), b.get());
    EXPECT_EQ(MOB::aiLikeMoreWeapon(a.get(), nullptr), a.get());
    EXPECT_EQ(MOB::aiLikeMoreWeapon(nullptr, nullptr), nullptr);
    b->setBroken(true);
    // Being broken outweighs the advantage of the candidate.
    EXPECT_EQ(MOB::aiLikeMoreWeapon(b.get(), a.get()), a.get());
    a->setBroken(true);
    // Now both are broken, which is a tie again, and the candidate wins as before.
    EXPECT_EQ(MOB::aiLikeMoreWeapon(b.get(), a.get()), b.get());
    mailA->setBroken(true);
    EXPECT_EQ(MOB::aiLikeMoreArmour(mailA.get(), mailB.get()), mailB.get());
}

// Worked out, the knife is worth 1.5 * 50 / 100 = 0.75 and the crystal sword 29.5. For the bows
// the average damage is multiplied by half the range: 2 * 2.5 = 5 for the crude bow and 15 * 3.5 =
// 52.5 for the yew long bow.
TEST(MobEquipment, ValuationsWeighDamageByAccuracyAndRange)
{
    std::unique_ptr<ITEM> knife(ITEM::create(ITEM_KITCHEN_KNIFE)),
        sword(ITEM::create(ITEM_CRYSTAL_SWORD));
    std::unique_ptr<ITEM> crude(ITEM::create(ITEM_CRUDE_BOW)), yew(ITEM::create(ITEM_YEW_LONG_BOW));
    EXPECT_DOUBLE_EQ(avatar_weight_weapon(knife.get()), (0.5 + 1) * 50 / 100);
    EXPECT_DOUBLE_EQ(avatar_weight_weapon(sword.get()), 13 * 0.5 + 23);
    EXPECT_DOUBLE_EQ(avatar_weight_wand(crude.get()), (2 * 0.5 + 1) * 1 * (5 * 0.5));
    EXPECT_DOUBLE_EQ(avatar_weight_wand(yew.get()), (6 * 0.5 + 12) * 1 * (7 * 0.5));
}

TEST(MobEquipment, RingsItemsAndSurplus)
{
    std::unique_ptr<MOB> mob(MOB::create(MOB_KOBOLD));
    EXPECT_EQ(mob->getRandomItem(), nullptr);
    // The result is the number of ranged weapons less one, so -1 stands for none at all and 0 for
    // a single one with nothing to spare.
    EXPECT_EQ(mob->numSurplusRange(), -1);
    EXPECT_FALSE(mob->hasSurplusItems());
    ITEM *potion = mob->giftItem(ITEM_RED_POTION);
    ITEM *ring = mob->giftItem(ITEM_RUBY_RING);
    EXPECT_EQ(mob->lookupRing(), nullptr);
    // Without a worn ring the class is 0, even though a ring is carried.
    EXPECT_EQ(mob->lookupRingName(), 0);
    ring->setEquipped(true);
    EXPECT_EQ(mob->lookupRing(), ring);
    EXPECT_EQ(mob->lookupRingName(), ring->getMagicClass());
    // The ring is surplus even while worn. The potion is not, as the answer turns false again once
    // the ring has been taken away.
    EXPECT_TRUE(mob->hasSurplusItems());
    mob->removeItem(ring, true);
    // A removed item no longer belongs to the creature, so it is freed here.
    delete ring;
    // Only one item is left, so the random pick has a single possible outcome.
    EXPECT_EQ(mob->getRandomItem(), potion);
    EXPECT_FALSE(mob->hasSurplusItems());

    struct Case {
        const char *name;
        std::vector<ITEM_NAMES> gear;
        int surplusRange;
        bool surplus;
    };
    // Melee and ranged weapons are counted apart: one of each leaves nothing over, two of either
    // kind do. Two maces count as two although they stack, and armour is surplus from the first
    // piece.
    const Case cases[] = {
        {"one bow", {ITEM_CRUDE_BOW}, 0, false},
        {"two bows", {ITEM_CRUDE_BOW, ITEM_LONG_BOW}, 1, true},
        {"one weapon and one bow", {ITEM_MACE, ITEM_LONG_BOW}, 0, false},
        {"two weapons", {ITEM_MACE, ITEM_STONE_DAGGER}, -1, true},
        {"a stack of two maces", {ITEM_MACE, ITEM_MACE}, -1, true},
        {"armour is surplus", {ITEM_CLOTHES}, -1, true},
        {"conditions are not", {ITEM_POISON, ITEM_SICK}, -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<MOB> holder(MOB::create(MOB_KOBOLD));
        for (ITEM_NAMES kind : c.gear)
            holder->giftItem(kind);
        EXPECT_EQ(holder->numSurplusRange(), c.surplusRange);
        EXPECT_EQ(holder->hasSurplusItems(), c.surplus);
        // The questions above must not use up or drop any of the gear.
        EXPECT_TRUE(holder->hasItem(c.gear[0]));
    }
}

TEST(MobEquipment, AttacksComeFromTheGearOrTheKind)
{
    std::unique_ptr<MOB> avatar(MOB::create(MOB_AVATAR));
    EXPECT_STREQ(avatar->getMeleeWeaponName(), "kitchen knife");
    EXPECT_STREQ(avatar->getMeleeVerb(), "hit");
    EXPECT_EQ(avatar->getMeleeElement(), ELEMENT_PHYSICAL);
    // A miss is part of the distribution as a damage of 0, so this is the chance of the knife to
    // miss.
    EXPECT_DOUBLE_EQ(avatar->getMeleeDPDF().probability(0), 0.5);
    EXPECT_EQ(avatar->getMeleeDPDF().getMax(), 3);

    std::unique_ptr<MOB> spider(MOB::create(MOB_SPIDER));
    EXPECT_STREQ(spider->getMeleeWeaponName(), "fangs");
    EXPECT_STREQ(spider->getMeleeVerb(), "bite");
    EXPECT_EQ(spider->getMeleeElement(), ELEMENT_POISON);
    EXPECT_DOUBLE_EQ(spider->getMeleeDPDF().probability(1), 0.75);

    std::unique_ptr<MOB> dragon(MOB::create(MOB_DRAGON));
    unsigned char symbol = 0;
    ATTR_NAMES attr = ATTR_NORMAL;
    dragon->getRangedLook(symbol, attr);
    EXPECT_EQ(symbol, '*');
    EXPECT_EQ(attr, ATTR_WHITE);
    EXPECT_STREQ(dragon->getRangedWeaponName(), "icebreath");
    EXPECT_EQ(dragon->getRangedElement(), ELEMENT_COLD);
    EXPECT_EQ(dragon->getRangedRange(), 5);
    // The breath does at least 4 and at most 7, and a chance of 0.25 for the 4 fits four equally
    // likely results.
    EXPECT_DOUBLE_EQ(dragon->getRangedDPDF().probability(3), 0);
    EXPECT_DOUBLE_EQ(dragon->getRangedDPDF().probability(4), 0.25);
    EXPECT_EQ(dragon->getRangedDPDF().getMax(), 7);

    // An unbroken bow in the pack replaces the breath in every ranged answer: look, name, element,
    // range and damage. Until then these came from the kind of the creature.
    ITEM *bow = ITEM::create(ITEM_LONG_BOW);
    bow->setBroken(false);
    dragon->addItem(bow);
    dragon->getRangedLook(symbol, attr);
    EXPECT_EQ(symbol, '/');
    EXPECT_EQ(attr, ATTR_TAN);
    EXPECT_STREQ(dragon->getRangedWeaponName(), "long bow");
    EXPECT_EQ(dragon->getRangedElement(), ELEMENT_PHYSICAL);
    EXPECT_EQ(dragon->getRangedRange(), 6);
    EXPECT_EQ(dragon->getRangedDPDF().getMax(), bow->getRangeDPDF().getMax());
    // Fifty rolls check only that the results stay within bounds, with 0 for a miss; they say
    // nothing about how the results are spread.
    for (int i = 0; i < 50; i++) {
        int hit = dragon->getRangedDamage();
        EXPECT_GE(hit, 0);
        EXPECT_LE(hit, 16);
        EXPECT_LE(avatar->getMeleeDamage(), 3);
    }
}
} // namespace
