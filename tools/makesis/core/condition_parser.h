#pragma once
// The expression after IF and ELSEIF:
//   expr  := rel { (AND | OR) rel }     left to right, AND and OR of equal rank
//   rel   := unary [ (= <> > < >= <=) unary ]
//   unary := NOT unary | EXISTS("file") | DEVCAP(n) | APPCAP(n, n) | factor
//   factor:= ( expr ) | "string" | variable | number

#include "tools/makesis/core/package_model.h"
#include "tools/makesis/core/token_cursor.h"

namespace makesis {

// Throws DescriptionError for a malformed expression or one nested deeper than the writer allows.
Expression parseCondition(TokenCursor& in);

}  // namespace makesis
