// Pictures by id: the images that tile kinds and sprites name. The app's content paints them
// in code (RGBA pixels, premultiplied nowhere: straight alpha) and hands them over once; the
// renderer turns each into a texture the first time it draws it.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vorn::Platform {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgba;  // row 0 at the top; 0xRRGGBBAA

    uint32_t& at(int x, int y) { return rgba[static_cast<size_t>(y * width + x)]; }
};

class PictureLibrary {
public:
    void Add(const std::string& id, Picture picture) { pictures_[id] = std::move(picture); }
    const Picture* Find(const std::string& id) const {
        auto it = pictures_.find(id);
        return it == pictures_.end() ? nullptr : &it->second;
    }
    const std::unordered_map<std::string, Picture>& all() const { return pictures_; }

private:
    std::unordered_map<std::string, Picture> pictures_;
};

}  // namespace Vorn::Platform
