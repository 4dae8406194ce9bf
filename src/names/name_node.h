// The parsed form of a name expression: a tree of nodes that each know how
// to draw their part of a name and how to write themselves back as rule text.
//
// Rules may refer to each other, also in circles, and a count after a
// selection can ask for two billion picks. Drawing therefore goes through a
// NameDraw that bounds the nesting depth, the work and the length of one
// name, and ends a runaway draw with a CRNEException instead of exhausting
// the stack or the memory.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace tavelin {

// A malformed name expression, or a draw that ran out of bounds.
class CRNEException : public std::exception {
  public:
    explicit CRNEException(std::string message) : message_(std::move(message)) {}
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

// The messages of the parser and of a bounded draw.
inline constexpr const char* kNoNameCharacter = "Weder Namenszeichen, noch '#' gefunden!";
inline constexpr const char* kExpectedBarOrBracket =
    "Erwartete '|' oder ']' aber fand beides nicht!";
inline constexpr const char* kTooDeep = "Namensausdruck zu tief verschachtelt!";
inline constexpr const char* kTooLong = "Erzeugter Name zu lang!";

// One name being drawn: the text so far and the bounds it must keep.
class NameDraw {
  public:
    static constexpr int kMaxDepth = 200;
    static constexpr size_t kMaxLength = 65536;
    static constexpr uint64_t kMaxSteps = 1000000;

    std::string text;

    // Called by every node on entry; throws when a bound is passed.
    void step();
    void enter();
    void leave() { --depth_; }
    void append(const std::string& part);

  private:
    int depth_ = 0;
    uint64_t steps_ = 0;
};

class CRNENode {
  public:
    virtual ~CRNENode() = default;
    // A freshly drawn name (throws CRNEException when the draw runs away).
    std::string generate() const;
    // The node in rule syntax; selection counts are not written.
    virtual std::string textForm() const = 0;
    // Appends this node's part of the name.
    virtual void generateInto(NameDraw& draw) const = 0;
};

using NodePointer = std::unique_ptr<CRNENode>;

class CRNENode_Literal : public CRNENode {
  public:
    explicit CRNENode_Literal(std::string text) : text_(std::move(text)) {}
    std::string textForm() const override;
    void generateInto(NameDraw& draw) const override;

  private:
    std::string text_;
};

// Draws the rule of that name as the rule table holds it at drawing time;
// "-" when there is none.
class CRNENode_Reference : public CRNENode {
  public:
    explicit CRNENode_Reference(std::string name) : name_(std::move(name)) {}
    std::string textForm() const override;
    void generateInto(NameDraw& draw) const override;

  private:
    std::string name_;
};

class CRNENode_Combination : public CRNENode {
  public:
    explicit CRNENode_Combination(std::vector<NodePointer> children)
        : children_(std::move(children)) {}
    std::string textForm() const override;
    void generateInto(NameDraw& draw) const override;

  private:
    std::vector<NodePointer> children_;
};

// Between `minimum` and `maximum` picks, each an alternative drawn on its
// own (so one may repeat).
class CRNENode_Selection : public CRNENode {
  public:
    CRNENode_Selection(std::vector<NodePointer> alternatives, int32_t minimum, int32_t maximum)
        : alternatives_(std::move(alternatives)), minimum_(minimum), maximum_(maximum) {}
    std::string textForm() const override;
    void generateInto(NameDraw& draw) const override;
    // How many picks a draw makes for the random number r.
    int64_t pickCount(int r) const;

  private:
    std::vector<NodePointer> alternatives_;
    int32_t minimum_;
    int32_t maximum_;
};

}  // namespace tavelin
