#pragma once
// Interface texts of the current language that the window keeps for the data text, the pictures,
// the writers' error box and the Options dialog. UTF-8.

#include <array>
#include <string>

namespace kv {

struct CachedTexts
{
    std::string MENU_DEVICEIP;
    std::string STR_CANNSAVEFILE;
    std::string STR_ERROR;
    std::string STR_MEASUREDBY;
    std::string STR_WIREMAPGOOD;
    std::string STR_WIREMAPBAD;
    std::string STR_WIREMAPNOTMEAS;
    std::string STR_USERKUKOR;
    std::string STR_LENGTHM;
    std::string STR_LENGTHNOTMEAS;
    std::string STR_NOISEDB;
    std::string STR_NOISENOTMEAS;
    std::string STR_RESISTANCEOHM;
    std::string STR_RESISTANCENOTMEAS;
    std::string STR_ATTENUATIONPASSSTD;
    std::string STR_ATTENUATIONNOTPASSSTD;
    std::string STR_ATTENUATIONNOTMEAS;
    std::string STR_NEXTPASSSTD;
    std::string STR_NEXTNOTPASSSTD;
    std::string STR_NEXTNOTMEAS;
    std::string STR_CABLEPASSSTD;
    std::string STR_CABLENOTPASSSTD;
    std::string STR_ERRORATLINE;
};

// Captions of the four strips of the Length picture (PairNames) and of the NEXT and
// Attenuation pictures (PairLinkNames), TX first.
using PairNameList = std::array<std::string, 4>;

} // namespace kv
