// The root of the built-in effects' parameter, law and display objects: each
// answers one type tag and a fixed-size property descriptor of its family.
#pragma once

#include <cstdint>

namespace Soup {

inline constexpr std::uint32_t kPropertiesTypeTag = 0x21212121u;

class IProperty {
public:
    virtual ~IProperty() = default;
    virtual std::uint32_t GetTag() const = 0;
    virtual int GetSize() const = 0;
};

class PropertyBase : public IProperty {
public:
    explicit PropertyBase(std::uint32_t tag) : tag_(tag) {}
    std::uint32_t GetTag() const override { return tag_; }

private:
    std::uint32_t tag_;
};

template <typename T>
class FixedSizeProperty : public PropertyBase {
public:
    explicit FixedSizeProperty(std::uint32_t tag) : PropertyBase(tag) {}
    int GetSize() const override { return static_cast<int>(sizeof(T)); }
};

class IProperties {
public:
    virtual ~IProperties() = default;
    virtual std::uint32_t GetTypeTag() const { return kPropertiesTypeTag; }
    // Writes the tag through tagOut (when given) and returns the family's descriptor.
    virtual const IProperty* GetPropertyInfo(int* tagOut) const = 0;
};

} // namespace Soup
