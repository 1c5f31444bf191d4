#pragma once
// Who did a job, where and with which instrument: the details a job file keeps and a certificate
// prints.

#include <string>
#include <utility>
#include <vector>

namespace kv {

// Members of a JSON object that this version does not know, as they were read: the name, and the
// value as JSON text, exactly as written in the file.
using UnknownMembers = std::vector<std::pair<std::string, std::string>>;

// Who did the job, where and with which instrument. Every field may be empty.
struct JobDetails
{
    std::string name;
    std::string customer;
    std::string site;
    std::string contractor;
    std::string operatorName;
    std::string testerModel;
    std::string testerSerial;
    std::string calibrated; // the tester's calibration date, "YYYY-MM-DD"
    std::string notes;
    UnknownMembers unknown;

    bool operator==(const JobDetails&) const = default;
};

} // namespace kv
