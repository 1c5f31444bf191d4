// Arbitrary bytes as a job file (*.kvjob), as a label sequence and as a label list, plain and CSV:
// each a failure that says why, or labels that can be labels, planned into the job, and a job that
// is written and read back as itself.

#include "base/Result.h"
#include "job/JobFile.h"
#include "job/JobLabels.h"
#include "job/LabelPlan.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// Whether `failure` is the refusal `kind` and says why.
bool saysWhy(const kv::Failure& failure, kv::FailureKind kind)
{
    return failure.kind == kind && !failure.detail.empty();
}

// The labels a plan gives, or none when it is refused as it should be: every label one that can be
// a label, none twice, no more than a plan may hold.
std::vector<std::string> checkedLabels(const kv::Result<std::vector<std::string>>& labels)
{
    if (!labels.ok()) {
        if (!saysWhy(labels.failure(), kv::FailureKind::NotLabelPlan))
            std::abort();
        return {};
    }
    if (labels.value().size() > kv::MAX_PLANNED_LABELS)
        std::abort();
    std::unordered_set<std::string_view> seen;
    for (const std::string& label : labels.value())
        if (!kv::labelProblem(label).empty() || !seen.insert(label).second)
            std::abort();
    return labels.value();
}

// The job written and read back as itself.
void checkRoundTrip(const kv::Job& job)
{
    const kv::Result<kv::Job> again = kv::parseJob(kv::formatJob(job));
    if (!again.ok() || !(again.value() == job))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const kv::Result<kv::Job> read = kv::parseJob(bytes);
    if (!read.ok() && !saysWhy(read.failure(), kv::FailureKind::NotJobFile))
        std::abort();
    kv::Job job = read.ok() ? read.value() : kv::Job{};
    if (read.ok())
        checkRoundTrip(job);

    // The same bytes as the labels a job plans; whatever is planned is written and read back too.
    std::size_t planned = 0;
    for (const auto& labels :
         {kv::expandLabelSequence(bytes), kv::labelsOfList(bytes, false), kv::labelsOfList(bytes, true)})
        planned += kv::planLabels(job, checkedLabels(labels));
    if (planned > 0)
        checkRoundTrip(job);
    return 0;
}
