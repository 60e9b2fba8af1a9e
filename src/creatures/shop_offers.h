// What each village keeper offers the avatar: the shop menu lists it, and the engine sells only
// what it lists for the avatar as it stands.
#pragma once

#include "creatures/shop.h"
#include "defs/glbdef.h"

#include <string>
#include <vector>

class MOB;

struct SHOP_OFFER {
    // As the menu shows it, the price leading a priced offer: "6 gold - A dozen arrows".
    std::string line;
    SHOP_NAMES service;
    int price;
    // The service's own argument; a repair or an identification names its item's identity.
    int arg;
};

bool shop_keepsShop(MOB_NAMES keeper);
// In the order the menu lists them; none for a kind that keeps no shop or a dead avatar.
std::vector<SHOP_OFFER> shop_offers(MOB_NAMES keeper, const MOB *avatar);
// The keeper offers the avatar this service at this price now.
bool shop_isOffered(MOB_NAMES keeper, const MOB *avatar, SHOP_NAMES service, int price, int arg);
