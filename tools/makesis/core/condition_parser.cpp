/*
 * Parses a condition expression by recursive descent over a TokenCursor, building the Expression
 * tree stored on IF and ELSEIF records. Each grammar level returns a Parsed that carries the
 * subtree and its height. branch combines operands and rejects a tree taller than tallestTree,
 * while nested counts the depth of parentheses and NOT and rejects more than deepestNesting. Both
 * limits are reported at the line where the condition began.
 */
#include "tools/makesis/core/condition_parser.h"

#include "tools/makesis/core/condition_variables.h"
#include "tools/makesis/core/diagnostic.h"

#include <algorithm>

namespace makesis {
namespace {

// Far beyond any real condition, and far from the stack's end for the recursive parser and writer:
// parentheses and NOT nest this deep at most, and a chain of AND, OR and relations grows this tall.
constexpr int deepestNesting = 100;
constexpr int tallestTree = 1000;

struct Relation {
    std::u16string_view symbol;
    ExpressionNode node;
};

// Two-character symbols come before the one-character ones that begin them, so "<>", ">=" and "<="
// are tried before a lone "<" or ">".
constexpr Relation relations[] = {
    {u"<>", ExpressionNode::NotEqual},      {u">=", ExpressionNode::GreaterOrEqual},
    {u"<=", ExpressionNode::LessOrEqual},   {u"=", ExpressionNode::Equal},
    {u">", ExpressionNode::Greater},        {u"<", ExpressionNode::Less},
};

// An expression with the height of its tree, so that too tall a tree is caught as it grows.
struct Parsed {
    Expression expression;
    int height = 1;
};

// A leaf has height 1. A number leaf carries value, a string leaf carries string, and an attribute
// leaf carries the variable id in value.
Parsed leaf(ExpressionNode node, std::int32_t value, Text string = {}) {
    Parsed parsed;
    parsed.expression.node = node;
    parsed.expression.value = value;
    parsed.expression.string = std::move(string);
    return parsed;
}

class ConditionParser {
public:
    explicit ConditionParser(TokenCursor& in) : in_(in), line_(in.line()) {}

    Parsed expression() {
        Parsed left = relation();
        // AND and OR share one rank and group to the left: "a AND b OR c" becomes Or(And(a, b),
        // c). Each further operator adds one to the height, so roughly a thousand chained
        // operators reach tallestTree.
        while (in_.atWord(u"AND") || in_.atWord(u"OR")) {
            ExpressionNode node = in_.atWord(u"AND") ? ExpressionNode::And : ExpressionNode::Or;
            in_.take();
            Parsed right = relation();
            left = branch(node, {std::move(left), std::move(right)});
        }
        return left;
    }

private:
    Parsed relation() {
        Parsed left = unary();
        // At most one relation is taken per rel: after "a = b" this returns, leaving any following
        // symbol to the caller.
        for (const Relation& relation : relations) {
            if (in_.takeSymbol(relation.symbol)) {
                Parsed right = unary();
                return branch(relation.node, {std::move(left), std::move(right)});
            }
        }
        return left;
    }

    Parsed unary() {
        if (in_.atWord(u"NOT")) {
            in_.take();
            // Only NOT and parentheses go through nested, so "NOT NOT x" counts two levels of
            // nesting.
            return branch(ExpressionNode::Not, {nested([this] { return unary(); })});
        }
        if (in_.atWord(u"EXISTS")) {
            in_.take();
            in_.expectSymbol(u"(", "after EXISTS");
            // The quoted file name becomes a String leaf under the Exists node.
            Parsed file = leaf(ExpressionNode::String, 0, in_.expectString("a file name"));
            in_.expectSymbol(u")", "after the file name of EXISTS");
            return branch(ExpressionNode::Exists, {std::move(file)});
        }
        if (in_.atWord(u"DEVCAP")) {
            in_.take();
            in_.expectSymbol(u"(", "after DEVCAP");
            Parsed capability = number();
            in_.expectSymbol(u")", "after the number of DEVCAP");
            return branch(ExpressionNode::DeviceCapability, {std::move(capability)});
        }
        if (in_.atWord(u"APPCAP")) {
            in_.take();
            in_.expectSymbol(u"(", "after APPCAP");
            Parsed application = number();
            in_.expectSymbol(u",", "between the numbers of APPCAP");
            Parsed capability = number();
            in_.expectSymbol(u")", "after the numbers of APPCAP");
            return branch(ExpressionNode::ApplicationCapability, {std::move(application), std::move(capability)});
        }
        return factor();
    }

    Parsed factor() {
        // The token is read before the "(" check, but it is used only in the switch, when no
        // parenthesis was taken.
        const Token& token = in_.peek();
        if (in_.takeSymbol(u"(")) {
            Parsed inner = nested([this] { return expression(); });
            in_.expectSymbol(u")", "to close the parenthesis");
            return inner;
        }
        switch (token.kind) {
        case Token::Kind::String: return leaf(ExpressionNode::String, 0, in_.take().text);
        case Token::Kind::Number: return number();
        case Token::Kind::Word: {
            // Names are looked up without case. The word is consumed only once it is known, and an
            // unknown one is reported at its own line.
            auto id = conditionVariable(token.text);
            if (!id) throw DescriptionError(token.line, "unknown condition variable " + describe(token));
            in_.take();
            return leaf(ExpressionNode::Attribute, *id);
        }
        default: in_.fail("a condition");
        }
    }

    // The number is narrowed to the 32 bits the tree stores.
    Parsed number() { return leaf(ExpressionNode::Number, static_cast<std::int32_t>(in_.expectNumber("number"))); }

    template <class Step>
    Parsed nested(Step step) {
        // The counter is unwound only on success; a throw ends the whole parse, so no later call
        // sees a stale count.
        if (++nesting_ > deepestNesting) throw DescriptionError(line_, "condition nested too deeply");
        Parsed inner = step();
        --nesting_;
        return inner;
    }

    Parsed branch(ExpressionNode node, std::vector<Parsed> operands) {
        Parsed parsed;
        parsed.expression.node = node;
        // The height is one more than the tallest operand: a leaf (1) combined with a subtree of
        // height 5 gives 6.
        int height = 0;
        for (Parsed& operand : operands) {
            height = std::max(height, operand.height);
            parsed.expression.operands.push_back(std::move(operand.expression));
        }
        parsed.height = height + 1;
        if (parsed.height > tallestTree) throw DescriptionError(line_, "condition nested too deeply");
        return parsed;
    }

    TokenCursor& in_;
    int line_;  // where the condition starts: a fault of its shape is reported there
    int nesting_ = 0;
};

}  // namespace

// A fresh parser for each condition, so the nesting count starts at zero and line_ is the line of
// this expression's first token.
Expression parseCondition(TokenCursor& in) { return ConditionParser(in).expression().expression; }

}  // namespace makesis
