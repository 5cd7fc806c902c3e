#pragma once
// velk-cli -c on a BagIt bag: every manifest's lines checked against the bag's files, the files
// of data/ no manifest names reported as new, and the bag's verdict by RFC 8493.

#include <QString>
#include <cstdio>
#include <functional>

#include "cli/cli_options.h"
#include "cli/cli_stream.h"

namespace velk {

// Says `message` about `subject` on standard error, as velk-cli's other complaints.
using TComplain = std::function<void(const QString& subject, const QString& message)>;

// Checks the bag at `bagFolder` (as BagFolderOf gives it): a line per file as -c prints them
// ("data/a.txt: OK", "FAILED", the reason a file could not be read), "PATH: NEW" for each payload
// file no manifest names, the count, and "BAG: valid" or "BAG: not valid: REASONS". The progress
// line is drawn on `progress` where one is given. Returns velk-cli's exit status: 0 exactly when
// the bag is valid.
int CheckBag(const TCliOptions& options, const QString& bagFolder, FILE* progress, TCliStream& out,
             const TComplain& complain);

}  // namespace velk
