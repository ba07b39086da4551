/*
 * Imitates an ad network with state flags and a queue of closures. Calls such as Show and Fetch
 * change the flags at once and queue what the listeners should hear, stamped with a due time and
 * the frame of the call. Step takes out the entries that are due, runs them in order, then checks
 * the banner's size and the end of a running video. Queue and Step both ask the engine to wake for
 * whatever is still outstanding, so waiting reports do not depend on other activity to get a
 * frame.
 */
#include "platform/sdk/LocalAdNetwork.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Vorn::Platform {

namespace {
// Float steps of the frame clock must not make a video that ran its length read as cut short.
constexpr double kTimeSlack = 1e-6;

double Now() {
    return Time::current().unscaledTime;
}
std::int64_t Frame() {
    return Time::current().frameCount;
}

// Tests the form only: 32 characters, each a hex digit in either case. The cast matters because
// isxdigit is undefined for negative char values.
bool IsPublisherKey(std::string_view key) {
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

const char* KindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Video:
            return "video";
        case AdKind::Incentivized:
            return "incentivized";
    }
    // Reached only by a value outside the enumerators.
    return "ad";
}

// With no engine running, a portrait screen of 1080 by 1920 stands in, so banner sizes can still
// be computed.
Vector2 ScreenSize() {
    if (Context* context = Context::current(); context && context->engine) {
        return context->engine->backend().screenSize();
    }
    return {1080, 1920};
}
}  // namespace

LocalAdNetwork::LocalAdNetwork() : LocalAdNetwork(Options{}) {}

LocalAdNetwork::LocalAdNetwork(Options networkOptions) : options(networkOptions) {}

// A negative delay counts as 0. Even a delay of 0 waits for a later frame, because Step holds back
// entries whose askedIn is the current frame.
void LocalAdNetwork::Queue(double delay, std::function<void()> deliver) {
    pending_.push_back({Now() + std::max(0.0, delay), Frame(), nextOrder_++, std::move(deliver)});
    WakeForPending();
}

void LocalAdNetwork::WakeForPending() const {
    Engine* engine = Engine::current();
    if (!engine)
        return;
    for (const Pending& p : pending_)
        engine->WakeAtUnscaled(p.dueAt);
    // The slack is taken off so that the wake matches the test in Step: a 15 s video shown at 100
    // asks for a frame at 114.999999.
    if (onScreen_ && *onScreen_ != AdKind::Interstitial && options.closeVideosAtEnd)
        engine->WakeAtUnscaled(shownAt_ + options.videoSeconds - kTimeSlack);
}

// The listener is looked up on delivery, so one set or replaced after the call still hears the
// report, and an empty one is skipped.
void LocalAdNetwork::Report(AdKind kind, std::string state) {
    Queue(0, [this, kind, state = std::move(state)] {
        if (auto& listener = slot(kind).listener)
            listener(state, kTag);
    });
}

void LocalAdNetwork::ReportBanner(std::string state) {
    Queue(0, [this, state = std::move(state)] {
        if (bannerListener_)
            bannerListener_(state, kTag);
    });
}

void LocalAdNetwork::ReportNetwork(std::string report) {
    Queue(0, [this, report = std::move(report)] {
        if (networkListener_)
            networkListener_(kNetworkName, report);
    });
}

void LocalAdNetwork::Say(const std::string& line) const {
    if (debugLogs_)
        Log::Info("LocalAdNetwork: " + line);
}

void LocalAdNetwork::Start(std::string_view publisherKey, unsigned startOptions) {
    if (started_) {
        Say("already started");
        return;
    }
    // An empty key leaves started_ false, so a later Start with a key can still succeed. A
    // malformed key only brings a warning, which leaves the key itself out, and start-up goes on.
    if (publisherKey.empty()) {
        Log::Warning("LocalAdNetwork: no publisher key was given; ads stay off");
        return;
    }
    if (!IsPublisherKey(publisherKey)) {
        Log::Warning("LocalAdNetwork: the publisher key is not 32 hexadecimal digits");
    }
    started_ = true;
    automaticFetch_ = (startOptions & kDisableAutomaticFetch) == 0;
    Say("started");
    ReportNetwork("started");
    if (automaticFetch_)
        Fetch(AdKind::Interstitial);
}

void LocalAdNetwork::SetNetworkCallbackListener(NetworkListener listener) {
    networkListener_ = std::move(listener);
}

void LocalAdNetwork::ShowMediationTestSuite() {
    ++testSuiteOpenings_;
    Say("mediation test suite opened");
    ReportNetwork("mediation test suite opened");
}

void LocalAdNetwork::SetGdprConsent(bool given) {
    consentGiven_ = given;
    Say(given ? "consent given" : "consent refused");
}

void LocalAdNetwork::SetGdprConsentData(std::optional<AdsConsentData> data) {
    // The size must be read before data is moved from below.
    Say(data ? "consent data set (" + std::to_string(data->size()) + " entries)"
             : "consent data set to none");
    consentData_ = std::move(data);
}

void LocalAdNetwork::ClearGdprConsentData() {
    consentData_.reset();
    Say("consent data cleared");
}

void LocalAdNetwork::SetBannerDisplayListener(DisplayListener listener) {
    bannerListener_ = std::move(listener);
}

void LocalAdNetwork::ShowBanner(const BannerOptions& bannerOptions) {
    bannerPosition_ = bannerOptions.position == "top" ? "top" : "bottom";
    bannerWanted_ = true;
    if (!started_) {
        ReportBanner("failed");
        return;
    }
    // A loaded banner needs no second load, only showing again. While a load is under way nothing
    // more is queued: bannerWanted_ is set by now, and the closure below shows the banner when it
    // arrives.
    if (bannerLoaded_) {
        if (!bannerVisible_) {
            bannerVisible_ = true;
            ReportBanner("show");
        }
        return;
    }
    if (bannerLoading_)
        return;
    bannerLoading_ = true;
    Say("loading a banner");
    const bool fail = options.failFetches;
    // The generation ties this load to the banner that asked for it. If DestroyBanner moves it
    // from 0 to 1 and ShowBanner starts a new load, the old closure still holds 0 and returns
    // without touching the new load's flags.
    Queue(options.bannerLoadSeconds, [this, generation = bannerGeneration_, fail] {
        if (generation != bannerGeneration_)
            return;  // destroyed while it loaded
        bannerLoading_ = false;
        if (fail) {
            Say("the banner failed to load");
            if (bannerListener_)
                bannerListener_("failed", kTag);
            return;
        }
        bannerLoaded_ = true;
        bannerSize_ = BannerSize();
        // Called directly, not through ReportBanner, since this closure already runs from Step on
        // a later frame.
        if (bannerListener_)
            bannerListener_("loaded", kTag);
        // The listener may have hidden the banner on hearing it loaded.
        if (bannerWanted_ && bannerLoaded_ && !bannerVisible_) {
            bannerVisible_ = true;
            if (bannerListener_)
                bannerListener_("show", kTag);
        }
    });
}

// A load under way carries on: it still reports "loaded", but with bannerWanted_ cleared the
// banner stays hidden until the next ShowBanner.
void LocalAdNetwork::HideBanner() {
    bannerWanted_ = false;
    if (!bannerVisible_)
        return;
    bannerVisible_ = false;
    ReportBanner("hide");
}

void LocalAdNetwork::DestroyBanner() {
    bannerWanted_ = false;
    ++bannerGeneration_;
    bannerLoading_ = false;
    bannerLoaded_ = false;
    if (!bannerVisible_)
        return;
    bannerVisible_ = false;
    ReportBanner("hide");
}

Vector2 LocalAdNetwork::BannerSize() const {
    return options.bannerSizeFor ? options.bannerSizeFor(ScreenSize()) : options.bannerSize;
}

// A loaded banner has dimensions even while hidden. On a 1080 by 1920 screen, a 960 by 150 banner
// gets x = 60, and y = 0 at the bottom or 1770 at the top. A banner larger than the screen is cut
// to it.
Rect LocalAdNetwork::GetCurrentBannerDimensions() const {
    if (!bannerLoaded_)
        return {};
    const Vector2 screen = ScreenSize();
    const float width = std::min(bannerSize_.x, screen.x);
    const float height = std::min(bannerSize_.y, screen.y);
    const float y = bannerPosition_ == "top" ? screen.y - height : 0;
    return {(screen.x - width) / 2, y, width, height};
}

void LocalAdNetwork::SetDisplayListener(AdKind kind, DisplayListener listener) {
    slot(kind).listener = std::move(listener);
}

bool LocalAdNetwork::IsAvailable(AdKind kind) const {
    return slot(kind).available;
}

void LocalAdNetwork::Show(AdKind kind) {
    Slot& s = slot(kind);
    const char* name = KindName(kind);
    // Only a failure through failShows uses up the fetched ad; a Show refused because another ad
    // is up leaves it available.
    if (!started_ || onScreen_ || !s.available || options.failShows) {
        // An ad that failed to play is spent, as a broken creative would be.
        if (started_ && !onScreen_ && s.available)
            s.available = false;
        Say(std::string("could not show the ") + name);
        Report(kind, "failed");
        return;
    }
    s.available = false;
    onScreen_ = kind;
    // Set before Report, so the wake requested through Queue already covers this video's end.
    shownAt_ = Now();
    Say(std::string("showing the ") + name);
    Report(kind, "show");
}

void LocalAdNetwork::Fetch(AdKind kind) {
    Slot& s = slot(kind);
    if (!started_) {
        Report(kind, "fetch_failed");
        return;
    }
    if (s.available || s.fetching)
        return;
    // Stays set until the closure below runs, so repeated calls in between do not queue a second
    // fetch.
    s.fetching = true;
    const bool fail = options.failFetches;
    Queue(options.fetchSeconds, [this, kind, fail] {
        Slot& fetched = slot(kind);
        fetched.fetching = false;
        const std::string name = KindName(kind);
        if (fail) {
            Say("no " + name + " to fetch");
            if (networkListener_)
                networkListener_(kNetworkName, name + " fetch failed");
            if (fetched.listener)
                fetched.listener("fetch_failed", kTag);
            return;
        }
        // Set before the listeners run, so one of them may call Show straight from its report.
        fetched.available = true;
        Say("fetched " + name);
        if (networkListener_)
            networkListener_(kNetworkName, name + " fetched");
        if (fetched.listener)
            fetched.listener("available", kTag);
    });
}

bool LocalAdNetwork::Close() {
    if (!onScreen_)
        return false;
    const AdKind kind = *onScreen_;
    // Cleared first, so a second Close returns false and cannot report the same ad twice.
    onScreen_.reset();
    if (kind == AdKind::Incentivized) {
        // With 15 s videos, closing after 14.9999995 s still counts as watched, while closing
        // after 10 s does not. The result is queued ahead of "hide" and so is heard first.
        const bool watched = Now() - shownAt_ + kTimeSlack >= options.videoSeconds;
        Report(kind, watched ? "incentivized_result_complete" : "incentivized_result_incomplete");
    }
    Say(std::string("closed the ") + KindName(kind));
    Report(kind, "hide");
    if (automaticFetch_)
        Fetch(kind);
    return true;
}

void LocalAdNetwork::Step(const Time& time) {
    auto notDue = [&](const Pending& p) {
        return p.askedIn >= time.frameCount || p.dueAt > time.unscaledTime;
    };
    const auto split = std::stable_partition(pending_.begin(), pending_.end(), notDue);
    // Due entries leave pending_ before any of them runs, because a listener may queue more, and
    // growing the vector would invalidate a loop over it.
    std::vector<Pending> due(std::make_move_iterator(split),
                             std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    // Due time comes first: after a slow frame, a report due at 10.2 runs before a fetch due at
    // 10.5 that was asked for earlier.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
    });
    // What the listeners ask for now joins pending_ and waits for a later frame.
    for (auto& p : due)
        p.deliver();

    // The new size is stored at once, so each change is reported once. This covers hidden banners
    // too, as long as they are loaded.
    if (bannerLoaded_) {
        if (const Vector2 size = BannerSize(); !(size == bannerSize_)) {
            bannerSize_ = size;
            Say("the banner reloads at its new size");
            ReportBanner("loaded");
        }
    }

    // Checked after the deliveries, so an ad that a listener has just closed is not closed again.
    // The reports from this Close go out on a later frame.
    if (onScreen_ && *onScreen_ != AdKind::Interstitial && options.closeVideosAtEnd &&
        time.unscaledTime - shownAt_ + kTimeSlack >= options.videoSeconds) {
        Close();
    }
    WakeForPending();
}

}  // namespace Vorn::Platform
