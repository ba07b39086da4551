/*
 * Takes in the outcome of a settings download. Both outcomes meet in Apply, the one place that
 * sets `ready_` to true; a failed download gets there only through a readable cached copy.
 */
#include "ads/AdsSettings.h"

#include "levels/PlayerData.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace Vorn::Core::AdsSystem {

namespace {
Platform::Files* DataFiles() {
    Platform::Context* context = Platform::Context::current();
    return context ? context->files.get() : nullptr;
}
}  // namespace

void AdsSettings::Awake() {
    ready_ = false;
    // Plain concatenation, so the base address must already end where the identifier belongs.
    requestUrl_ = adsSettingsURL + applicationIdentifier + "&market=android";
}

void AdsSettings::OnSettingsDownloaded(std::string_view body) {
    if (Platform::Files* files = DataFiles()) {
        // A cache that cannot be written costs only the fallback of a later failed download.
        if (auto written = files->WriteAtomic(kCacheFile, body); !written) {
            Platform::Log::Warning("AdsSettings: " + written.error);
        }
    }
    // Applies the body from memory, so a failed cache write does not hold it up.
    Apply(body);
}

void AdsSettings::OnSettingsDownloadFailed() {
    Platform::Files* files = DataFiles();
    if (!files || !files->Exists(kCacheFile))
        return;
    std::string cached;
    if (auto read = files->Read(kCacheFile, cached); !read) {
        Platform::Log::Warning("AdsSettings: " + read.error);
        // `ready_` keeps its value, so an earlier success still counts.
        return;
    }
    Apply(cached);
}

void AdsSettings::Apply(std::string_view /*content*/) {
    PlayerData::SetInt(kFirstLaunchKey, 0);
    ready_ = true;
}

void AdsSettings::SaveSwitch(std::string_view key, bool value) {
    PlayerData::SetBool(key, value);
}

bool AdsSettings::LoadSwitch(std::string_view key) {
    return PlayerData::GetBool(key, true);
}

}  // namespace Vorn::Core::AdsSystem
