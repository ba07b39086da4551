// A reference to one tile kind, or none (an empty cell).
//
// Kinds compare by identity, never by content: two kinds that look alike are still two
// kinds, which is what lets marker tiles be told apart from the tiles they resemble. The
// reference shares ownership of its kind, so a layer or a level record can never be left
// pointing at a kind that the content dropped.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "platform/tiles/TileKind.h"

namespace Vorn::Platform {

class TileRef {
public:
    TileRef() = default;
    TileRef(std::nullptr_t) {}  // NOLINT: "no tile" converts implicitly, as for pointers
    explicit TileRef(std::shared_ptr<const TileKind> kind) : kind_(std::move(kind)) {}

    // A new kind, distinct from every other.
    static TileRef Make(TileKind kind) {
        return TileRef(std::make_shared<const TileKind>(std::move(kind)));
    }

    const TileKind* get() const { return kind_.get(); }
    const TileKind* operator->() const { return kind_.get(); }
    const TileKind& operator*() const { return *kind_; }
    explicit operator bool() const { return kind_ != nullptr; }

    friend bool operator==(const TileRef& a, const TileRef& b) { return a.kind_ == b.kind_; }

private:
    std::shared_ptr<const TileKind> kind_;
};

}  // namespace Vorn::Platform
