#pragma once

#include <plist/plist.h>

#include <string>

// Helpers shared by the property-list reader and the settings store: both
// read every scalar as text, in the same way.
namespace orv {
namespace plisttext {

// The shortest decimal text that reads back as the same value: "0.5", "12",
// "0.1", "1e+300".
std::string formatReal(double value);
std::string formatFloat(float value);

// A scalar node as text: integers in decimal, reals by formatReal, booleans
// "1" and "0", dates as "YYYY-MM-DDTHH:MM:SSZ" (UTC), data as its bytes,
// strings and keys as they are. Empty for containers.
std::string scalarText(plist_t node);

// Parses XML or binary property-list bytes; null when they are not one.
// The caller frees the result with plist_free.
plist_t parseBytes(const std::string& bytes);

// XML text of the tree; empty when it cannot be written.
std::string toXml(plist_t root);

// Frees a property-list tree when the scope ends.
class TreeOwner {
public:
    explicit TreeOwner(plist_t root) : root_(root) {}
    ~TreeOwner() {
        if (root_)
            plist_free(root_);
    }
    TreeOwner(const TreeOwner&) = delete;
    TreeOwner& operator=(const TreeOwner&) = delete;
    plist_t get() const { return root_; }

private:
    plist_t root_;
};

}  // namespace plisttext
}  // namespace orv
