// Calls that hand a struct over by value through a forwarding call, built with the web game's
// own compile flags and run by scripts/web-test under Node. The compiler must not turn such a
// call into a tail call after giving back the frame that holds the struct's copy: the callee's
// frame would overwrite it. The forwarder is kept out of line, as -Os keeps the game's
// std::function wrappers, so the probe shows the fault at every optimising level. Prints one
// line per wrong answer and exits 1 on any.
#include <cstdio>
#include <functional>

struct Cell {
    int x = 0;
    int y = 0;
    int z = 0;
};

// Outside any unnamed namespace, so that no level of optimisation rewrites how they take
// their arguments. A frame of its own that the copy of `cell` would lie under:
[[gnu::noinline]] int Code(Cell cell) {
    volatile int scratch[8] = {-1, -2, -3, -4, -5, -6, -7, -8};
    return cell.x * 10000 + cell.y * 100 + cell.z + scratch[0] + 1;
}

[[gnu::noinline]] int Forward(const Cell& cell) {
    return Code(cell);
}

int main() {
    int wrong = 0;
    // The game's shape: a lambda taking a cell by value behind a std::function.
    const std::function<int(Cell)> viaFunction = [](Cell cell) { return Code(cell); };
    for (int x = 0; x < 4; ++x) {
        for (int y = 1; y < 4; ++y) {
            const Cell cell{x, y, 7};
            const int expected = x * 10000 + y * 100 + 7;
            for (const int got : {Forward(cell), viaFunction(cell)}) {
                if (got != expected) {
                    std::printf("call probe: cell %d,%d,7 arrived as code %d, not %d\n", x, y, got,
                                expected);
                    ++wrong;
                }
            }
        }
    }
    if (wrong == 0)
        std::printf("call probe: every cell arrived whole\n");
    return wrong == 0 ? 0 : 1;
}
