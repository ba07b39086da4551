// A board of the solver's search: the obstacles of a BitGrid and a set of balls as one bit per
// grid cell in K words, asked in the grid's Spots. It is a CellBoard, so the search asks
// the game's own rules (MoveRules) of it; a view that does not outlive the grid or the words it
// reads. Its questions are always inlined: they are asked millions of times a search, from
// loops the compiler would rather not grow, and each then folds to a few instructions.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "board/BitGrid.h"
#include "platform/tiles/Cell.h"

namespace Vorn::Game::Twinslide {

template <size_t K>
class BitBoard {
public:
    using Words = std::array<uint64_t, K>;

    // Bits past the grid's area are not read.
    BitBoard(const BitGrid& grid, const Words& balls) : grid_(grid), balls_(balls) {}

    using Spot = BitGrid::Spot;

    [[gnu::always_inline]] bool HasObstacle(Spot s) const { return grid_.HasObstacle(s); }
    // For a Spot of the box. The rules ask about a ball only beside a ball, on an axis free of
    // obstacles, and a ball of a position still to move stands where such cells were reached:
    // the search never asks outside the box.
    [[gnu::always_inline]] bool HasBall(Spot s) const {
        assert(grid_.InBox(s));
        return Holds(balls_, static_cast<uint32_t>(s.bit));
    }

    // The word of a cell's bit: a constant with one word, so that the words stay in registers.
    [[gnu::always_inline]] static constexpr size_t Word(uint32_t index) {
        return K == 1 ? 0 : index / 64;
    }
    [[gnu::always_inline]] static constexpr uint64_t Bit(uint32_t index) {
        return uint64_t{1} << (index % 64);
    }
    [[gnu::always_inline]] static bool Holds(const Words& words, uint32_t index) {
        return (words[Word(index)] & Bit(index)) != 0;
    }

    // The Spots of the balls, in board order.
    class Balls {
    public:
        class iterator {
        public:
            using value_type = Spot;
            using difference_type = std::ptrdiff_t;

            iterator() = default;
            iterator(const Balls& balls, size_t word) : of_(&balls), word_(word) {
                if (word_ < K)
                    bits_ = of_->Load(word_);
                Settle();
            }
            Spot operator*() const {
                return of_->grid_->SpotAt(static_cast<uint32_t>(word_ * 64) +
                                          static_cast<uint32_t>(std::countr_zero(bits_)));
            }
            iterator& operator++() {
                bits_ &= bits_ - 1;
                Settle();
                return *this;
            }
            iterator operator++(int) {
                iterator was = *this;
                ++*this;
                return was;
            }
            friend bool operator==(const iterator& a, const iterator& b) {
                return a.word_ == b.word_ && a.bits_ == b.bits_;
            }

        private:
            void Settle() {
                while (bits_ == 0 && word_ < K) {
                    if (++word_ < K)
                        bits_ = of_->Load(word_);
                }
            }

            const Balls* of_ = nullptr;
            size_t word_ = 0;
            uint64_t bits_ = 0;
        };

        Balls(const BitGrid& grid, const Words& balls) : grid_(&grid), balls_(&balls) {}
        iterator begin() const { return {*this, 0}; }
        iterator end() const { return {*this, K}; }

    private:
        uint64_t Load(size_t word) const {
            const size_t area = grid_->area();
            if (word * 64 >= area)
                return 0;
            const size_t left = area - word * 64;
            return (*balls_)[word] & (left >= 64 ? ~uint64_t{0} : (uint64_t{1} << left) - 1);
        }

        const BitGrid* grid_;
        const Words* balls_;
    };
    Balls balls() const { return {grid_, balls_}; }

private:
    const BitGrid& grid_;
    const Words& balls_;
};

}  // namespace Vorn::Game::Twinslide
