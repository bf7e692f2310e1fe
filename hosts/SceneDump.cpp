/*
 * Turns a node tree into one JSON object by appending text to a single string. dumpScene writes
 * the time and the outer braces, and JsonWriter::node recurses through the children, depth first.
 * The field and pair helpers end with a comma, so the last member of an object has to be written
 * by key and a bare value instead.
 */
#include "hosts/SceneDump.h"

#include <charconv>
#include <cmath>

#include "engine/Label.h"
#include "engine/Trace.h"
#include "hosts/ScenePoint.h"

namespace hosts {
namespace {

class JsonWriter {
public:
    std::string out;

    // Going through float gives the shortest text that reads back as the same float: 0.1f comes
    // out as 0.1, not 0.10000000149011612. JSON has no infinity or NaN, so those become null.
    void number(double v) {
        if (!std::isfinite(v)) {
            out += "null";
            return;
        }
        char buf[32];
        auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
        out.append(buf, res.ptr);
    }
    // k goes in unescaped, so it must be text that needs no escaping.
    void key(const char* k) {
        out += '"';
        out += k;
        out += "\":";
    }
    void field(const char* k, double v) {
        key(k);
        number(v);
        out += ',';
    }
    void field(const char* k, int v) {
        key(k);
        out += std::to_string(v);
        out += ',';
    }
    void field(const char* k, const std::string& v) {
        key(k);
        out += engine::Trace::quote(v);
        out += ',';
    }
    // A string literal passed as the value would land here, since pointer to bool beats the
    // conversion to std::string.
    void field(const char* k, bool v) {
        key(k);
        out += v ? "true," : "false,";
    }
    void pair(const char* k, const char* a, double x, const char* b, double y) {
        key(k);
        out += "{\"";
        out += a;
        out += "\":";
        number(x);
        out += ",\"";
        out += b;
        out += "\":";
        number(y);
        out += "},";
    }

    void node(const engine::Node& n, int depth) {
        out += '\n';
        out.append(static_cast<std::size_t>(depth), ' ');
        out += '{';
        field("class", engine::className(n));
        field("picture", n.getPicture());
        field("name", n.getName());
        field("tag", n.getTag());
        pair("position", "x", n.getPositionX(), "y", n.getPositionY());
        engine::Rect box = worldBox(n);
        key("world_box");
        out += '{';
        field("x", box.origin.x);
        field("y", box.origin.y);
        field("w", box.size.width);
        key("h");
        number(box.size.height);
        out += "},";
        pair("scale", "x", n.getScaleX(), "y", n.getScaleY());
        field("rotation", n.getRotation());
        field("opacity", n.getOpacity());
        field("visible", n.isVisible());
        field("z", n.getLocalZOrder());
        field("actions", static_cast<int>(n.getNumberOfRunningActions()));
        if (auto* label = dynamic_cast<const engine::Label*>(&n)) field("text", label->getString());
        key("children");
        out += '[';
        bool first = true;
        // A copy, so adding the fade's scenes leaves the node's own list alone.
        auto children = n.sortedChildren();
        for (engine::Node* scene : transitionScenes(n)) children.push_back(scene);
        for (const engine::Node* child : children) {
            if (!first) out += ',';
            first = false;
            node(*child, depth + 1);
        }
        out += "]}";
    }
};

}  // namespace

std::string dumpScene(const engine::Node* root, double time) {
    JsonWriter w;
    w.out += '{';
    w.key("t");
    // Rounds to milliseconds: 1.51666 is written as 1.517.
    w.number(std::round(time * 1000) / 1000);
    w.out += ",\"scene\":";
    if (root != nullptr)
        w.node(*root, 1);
    else
        w.out += "null";
    w.out += "}\n";
    return w.out;
}

}  // namespace hosts
