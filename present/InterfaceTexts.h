#pragma once
// The interface texts that the data text and the pictures are built with, all of one language
// (UTF-8). They come from the language tables (texts/InterfaceTexts.h fills them).

#include "model/MeasurementRecord.h"

#include <array>
#include <string>

namespace kv {

// The phrases of the data text, each as the table gives it (some end with a tab or a blank).
struct DataTextPhrases
{
    std::string measuredBy; // before the device number
    std::string wireMapCorrect;
    std::string wireMapNotCorrect;
    std::string wireMapNotMeasured;
    std::string velocityFactorUsed; // before the velocity factor
    std::string lengthMetres;       // caption of the length line
    std::string lengthNotMeasured;
    std::string noiseDecibels; // caption of the noise line
    std::string noiseNotMeasured;
    std::string resistanceOhms; // caption of the resistance line
    std::string resistanceNotMeasured;
    std::string attenuationMatched; // each verdict is followed by the standard's name
    std::string attenuationNotMatched;
    std::string attenuationNotMeasured;
    std::string nextMatched;
    std::string nextNotMatched;
    std::string nextNotMeasured;
    std::string cableMatched;
    std::string cableNotMatched;
    std::string errorAtLine; // before the line number of a report that could not be read
};

// Captions of the four strips of a picture, TX first.
using PairCaptions = std::array<std::string, PAIR_COUNT>;

struct InterfaceTexts
{
    DataTextPhrases dataText;
    PairCaptions pairNames;     // the Length picture's strips: "Pair TX" ...
    PairCaptions pairLinkNames; // the NEXT and Attenuation pictures' strips: "Pair TX -> Pair RX" ...
};

} // namespace kv
