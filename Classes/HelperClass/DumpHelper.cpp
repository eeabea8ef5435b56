/*
 * Turns a tree of engine objects into indented text for the debug log. write() picks the form by
 * the object's type and hands containers to writeDictionary() and writeArray(), which call write()
 * again for their entries one level deeper. Dictionary values under secret keys are masked on the
 * way.
 */
#include "HelperClass/DumpHelper.h"

#include <sstream>

#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/base/Number.h"
#include "orv/base/String.h"

namespace {

// Declared ahead because the container writers and write() call each other.
void write(std::ostringstream& out, const orv::Ref* object, int depth);

void indent(std::ostringstream& out, int depth) {
    for (int i = 0; i < depth; ++i)
        out << "    ";
}

void writeDictionary(std::ostringstream& out, const orv::Dictionary* dict, int depth) {
    out << "{\n";
    for (const std::string& key : dict->allKeys()) {
        indent(out, depth + 1);
        out << key << " = ";
        // The mask replaces the whole value, so nothing nested under such a key is printed either.
        // The test looks at the key alone; array items have none.
        if (DumpHelper::isSecretKey(key))
            out << "***";
        else
            write(out, dict->objectForKey(key), depth + 1);
        out << ";\n";
    }
    indent(out, depth);
    out << "}";
}

void writeArray(std::ostringstream& out, const orv::Array* array, int depth) {
    out << "(\n";
    for (std::size_t i = 0; i < array->count(); ++i) {
        indent(out, depth + 1);
        write(out, array->objectAtIndex(i), depth + 1);
        // A comma follows an item only if another comes after it, so the last line before the
        // bracket has none.
        out << (i + 1 < array->count() ? ",\n" : "\n");
    }
    indent(out, depth);
    out << ")";
}

void write(std::ostringstream& out, const orv::Ref* object, int depth) {
    // Null is handled first, so describe(nullptr) gives "(null)"; a type outside this chain prints
    // a fixed placeholder.
    if (!object) {
        out << "(null)";
    } else if (auto* dict = dynamic_cast<const orv::Dictionary*>(object)) {
        writeDictionary(out, dict, depth);
    } else if (auto* array = dynamic_cast<const orv::Array*>(object)) {
        writeArray(out, array, depth);
    } else if (auto* text = dynamic_cast<const orv::String*>(object)) {
        out << '"' << text->getString() << '"';
    } else if (auto* integer = dynamic_cast<const orv::Integer*>(object)) {
        out << integer->getValue();
    } else if (auto* real = dynamic_cast<const orv::Double*>(object)) {
        out << real->getValue();
    } else if (auto* single = dynamic_cast<const orv::Float*>(object)) {
        out << single->getValue();
    } else if (auto* flag = dynamic_cast<const orv::Bool*>(object)) {
        out << (flag->getValue() ? "true" : "false");
    } else {
        out << "<object>";
    }
}

}  // namespace

bool DumpHelper::isSecretKey(const std::string& key) {
    // Tokens of our server and of the social network; the wire's own token
    // field and the stored one.
    return key.find("Token") != std::string::npos || key.find("token") != std::string::npos;
}

std::string DumpHelper::describe(const orv::Ref* object) {
    std::ostringstream out;
    write(out, object, 0);
    return out.str();
}

void DumpHelper::dump(const char* title, const orv::Ref* object) {
    // A null title becomes an empty text, since %s must not be given a null pointer.
    ORV_LOG_DEBUG("%s: %s", title ? title : "", describe(object).c_str());
}
