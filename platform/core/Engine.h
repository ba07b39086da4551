// (being written by the lead)
#pragma once
namespace Vorn::Platform {
class Engine {
public:
    virtual ~Engine() = default;
};
}  // namespace Vorn::Platform
