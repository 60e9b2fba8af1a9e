// Services a village shop sells; a shop command carries one with its price and argument.
#pragma once

enum SHOP_NAMES {
    SHOP_NONE,
    SHOP_REST,
    SHOP_REPAIR,
    SHOP_BUY,
    SHOP_GOSSIP,
    SHOP_IDENTIFY,
    SHOP_CURE,
    NUM_SHOPS
};
