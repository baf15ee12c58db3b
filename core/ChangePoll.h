#pragma once

#include <cstdint>
#include <string_view>

#include "core/Catalogue.h"
#include "platform/TextList.h"

namespace kestrova {

// The bytes a change entry or the feed's change line is trimmed of at both ends: blanks and
// control bytes (0x00 to 0x20). GBK bytes are all above that, so a trim never cuts a
// character in two.
std::string_view TrimBlanks(std::string_view text);

// What the five-second poll does with the change feed it fetched.
enum class PollAction {
    Nothing,  // current already, the serial went back, or the change line is too short
    Reload,   // the feed cannot be followed step by step: reload the whole category
    Merge,    // exactly one change list ahead: take this version and merge its change list
};

// Compares a fetched change feed (its lines) with the category's FeedSerial and the catalogue's
// FeedStamp:
//
//   fewer than 3 lines                              Nothing
//   serial (line 2) equal to FeedSerial             Nothing (the stamp is not looked at)
//   stamp (line 1) differs, or serial > FeedSerial + 1  Reload
//   serial < FeedSerial                             Nothing
//   serial = FeedSerial + 1, line 4 trimmed < 2 bytes   Nothing (this version is skipped)
//   serial = FeedSerial + 1 otherwise               Merge
//
// Throws ReadError when line 2 is not a decimal integer, or when a three-line feed is one
// ahead with an equal stamp (line 4 missing). Serials are compared in 64 bits, so no serial
// overflows.
PollAction DecidePoll(const TextList& feed, std::string_view feedStamp, std::int32_t feedSerial);

// Takes a feed that DecidePoll answered Merge for as the category's current version:
// FeedSerial from line 2, ChangeList from line 4 split at ",", FeedTime from line 3.
void AdoptFeedVersion(Catalogue& catalogue, std::size_t category, const TextList& feed);

}  // namespace kestrova
