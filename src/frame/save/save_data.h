#pragma once

#include <set>
#include <string_view>

#include "engine/platform/files.h"
#include "frame/save/sections.h"

namespace dashlings {

/// The sections and their files. Change a field, then save its section: nothing is saved by itself.
class SaveData : public Sections {
public:
    enum class Found {
        Content,
        Nothing,     ///< No file, an empty one, or one of which nothing reads.
        Unreadable,  ///< The file is there but cannot be opened, so it is not written either.
    };

    struct Start {
        bool isFirstRun;
        bool lostBestTimes;  ///< There were saves, but none of the section `time`.
    };

    explicit SaveData(Files& files) : files_(files) {}

    /// Makes every section afresh from its file, and writes those that were missing, outdated or damaged.
    Start prepare();
    bool isPrepared() const { return prepared_; }

    void save(Section section);
    /// Takes every field of the file that reads and first-run values for the rest. Without a file, nothing changes.
    Found load(Section section);
    /// False while writing the section would destroy something that could be neither read nor copied.
    bool canSave(Section section) const { return !protected_.contains(section); }

private:
    bool keepCopy(Section section, std::string_view text);

    Files& files_;
    std::set<Section> protected_;
    bool prepared_ = false;
};

}  // namespace dashlings
