#pragma once
// A two-dimensional array indexed [x][y], stored column by column.
#include <cstddef>
#include <functional>
#include <vector>

namespace game {

template <class T>
struct TileGrid {
    int sizeX = 0;
    int sizeY = 0;
    std::vector<T> cells;

    // Negative sizes give an empty grid.
    void reset(int x, int y, T empty = T{}) {
        sizeX = x > 0 ? x : 0;
        sizeY = y > 0 ? y : 0;
        cells.assign(static_cast<size_t>(sizeX) * static_cast<size_t>(sizeY), empty);
    }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < sizeX && y < sizeY; }
    T& at(int x, int y) { return cells[static_cast<size_t>(x) * sizeY + y]; }
    const T& at(int x, int y) const { return cells[static_cast<size_t>(x) * sizeY + y]; }
};

// For each first index from 0 upwards, the column source[x][0..sizeY-1], kept when `accept`
// takes it.
template <class T>
std::vector<std::vector<T>> Filter(const TileGrid<T>& source,
                                   const std::function<bool(const std::vector<T>&)>& accept) {
    std::vector<std::vector<T>> kept;
    std::vector<T> column;
    for (int x = 0; x < source.sizeX; ++x) {
        column.assign(source.cells.begin() + static_cast<ptrdiff_t>(x) * source.sizeY,
                      source.cells.begin() + static_cast<ptrdiff_t>(x + 1) * source.sizeY);
        if (accept(column)) kept.push_back(column);
    }
    return kept;
}

}  // namespace game
