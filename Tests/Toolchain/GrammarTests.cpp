/*
 * Runs 12+3 through the generated lexer and parser and checks the printed tree, operator first.
 * Each stage reads from the one before it, so they are freed in reverse order.
 */
#include <gtest/gtest.h>

#include "SumLexer.h"
#include "SumParser.h"

namespace {

TEST(Toolchain, AGeneratedParserBuildsATree)
{
    ANTLR3_UINT8 text[] = "12+3";
    ANTLR3_UINT8 name[] = "sum";
    // The size leaves out the terminating null.
    auto* input = antlr3StringStreamNew(text, ANTLR3_ENC_8BIT, sizeof(text) - 1, name);
    auto* lexer = SumLexerNew(input);
    auto* tokens = antlr3CommonTokenStreamSourceNew(ANTLR3_SIZE_HINT, TOKENSOURCE(lexer));
    auto* parser = SumParserNew(tokens);

    auto* tree = parser->sum(parser).tree;
    EXPECT_STREQ(reinterpret_cast<const char*>(tree->toStringTree(tree)->chars), "(+ 12 3)");

    parser->free(parser);
    tokens->free(tokens);
    lexer->free(lexer);
    input->close(input);
}

}  // namespace
