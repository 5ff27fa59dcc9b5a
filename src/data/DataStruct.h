/*
 * Names the integer codes that design tables and saves use, so the numbers, not the names, must
 * stay fixed. The enums are unscoped and convert to int by themselves. The event enums each sit in
 * a namespace of their own, because their repeated NULL_ and FREE would otherwise collide.
 */
#pragma once

// The shared enumerations of the design tables. Table cells and save files hold their integer values.
// `NULL` is a macro in C++, so the empty markers are spelled `NULL_`.
namespace DataStruct {

// The values run from 1 without gaps because BuffSum stores a kind at slot value - 1: TAP_DAMAGE
// (1) takes slot 0 and AIRSHIP_CD_REDUCE (34) slot 33.
enum Buff_Type : int {
    TAP_DAMAGE = 1,
    SPELL_DAMAGE = 2,
    PLANE_DAMAGE = 3,
    AIRSHIP_EARNINGS = 4,
    SHIELD_EARNINGS = 5,
    PEOPLE_EARNINGS = 6,
    WARSHIP_EARNINGS = 7,
    TRANSPORT_EARNINGS = 8,
    OCCUPY_EARNINGS = 9,
    DIANCI_DAMAGE = 10,
    SHIDAN_DAMAGE = 11,
    JIGUANG_DAMAGE = 12,
    SHENGHUA_DAMAGE = 13,
    PLANET_SHIELD_INCREASE = 14,
    PLANET_PEOPLE_INCREASE = 15,
    SHIDAN_RESIST = 16,
    JIGUANG_RESIST = 17,
    SHENGHUA_RESIST = 18,
    DIANCI_RESIST = 19,
    SKILL_INVALID = 20,
    MISSILE_INVALID = 21,
    TAP_INVALID = 22,
    PLANET_SHIELD_REDUCE = 23,
    PLANET_PEOPLE_REDUCE = 24,
    WARSHIP_PROBABILITY = 25,
    TRANSPORT_PROBABILITY = 26,
    CONQUER_TIME = 27,
    CONQUER_EARNINGS = 28,
    SKILL_INVALID_RESIST = 29,
    MISSILE_INVALID_RESIST = 30,
    TAP_INVALID_RESIST = 31,
    AllDAMAGE_UP = 32,
    ALL_COIN_UP = 33,
    AIRSHIP_CD_REDUCE = 34,
};
// Must equal the last Buff_Type value. It sizes BuffSum's array, so a kind above it would have no
// slot and BuffSum::at would throw for it. BuffSum keeps one bit per kind and caps this at 64.
constexpr int kBuffTypeCount = 34;

// LOCK is negative, so a value cannot serve directly as an array index.
enum Skill_Type : int {
    LOCK = -1,
    NULL_ = 0,
    LASER = 1,
    NUCLEAR_BOMB = 2,
    DOUBLE_ATK = 3,
    MISSILE_RAIN_SD = 4,
    MISSILE_RAIN_DC = 5,
    MISSILE_RAIN_SH = 6,
    MISSILE_RAIN_JG = 7,
    APCR = 8,
    NUCLEAR_DIANCI = 9,
    NUCLEAR_JIGUANG = 10,
    NUCLEAR_DUQI = 11,
    LIUXINGYU = 12,
    APCR_DIANCI = 13,
    APCR_SHENGHUA = 14,
    APCR_JIGUANG = 15,
    LANCEOFLONGINUS = 16,
    CILIFENGBAO = 17,
    FENLIESANDAN = 18,
    FENLIEJIGUANG = 19,
    ALLWEAPONDAMUP = 20,
    GUOZAI = 21,
    TUJIODER = 22,
    GAOXIAOLIYONG = 23,
    SHIDANJIACHEN = 24,
    DICIJIACHEN = 25,
    JIGUANGJIACHENG = 26,
    SHENGHUAJIACHEN = 27,
};

namespace Event_Type {
enum Value : int {
    NULL_ = 0,
    PLANET_PEOPLE_SURPLUS = 1,
    PLANET_PEOPLE_HAVE = 2,
    ESCAPE_CAPSULE_NO_BOOM = 3,
    RESCUE_MODULE_NO_BOOM = 4,
    TRANSPORT_SHIP_NO_BOOM = 5,
    WAR_SHIP_NO_BOOM = 6,
    ESCAPE_CAPSULE_BOOM = 7,
    RESCUE_MODULE_BOOM = 8,
    TRANSPORT_SHIP_BOOM = 9,
    WAR_SHIP_BOOM = 10,
    REWARD = 11,
};
}

namespace Event_Button_Type {
enum Value : int {
    NULL_ = 0,
    ADD_GOLD = 1,
    ADD_DIAMOND = 2,
    CONSUME_GOLD = 3,
    CONSUME_DIAMOND = 4,
    LOOK_AD = 5,
    FREE = 6
};
}

namespace Event_Action_Type {
// FREE is 0 here but 6 in Event_Button_Type, so the two must not be swapped.
enum Value : int {
    FREE = 0,
    UP_MISSILE_LEVEL = 1,
    UP_SKILL_LEVEL = 2,
    SHOW_WAR_SHIP = 3,
    SHOW_GROUP_SHIP = 4,
    SHOW_TRANSPORT = 5,
    SHOW_ESCAPE_CAPSULE = 6,
    SHOW_RESCUE_MODULE = 7,
    ADD_BUFF = 8,
    GET_EVENT = 9,
};
}

}  // namespace DataStruct
