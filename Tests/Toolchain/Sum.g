grammar Sum;

options {
    language = C;
    output = AST;
    ASTLabelType = pANTLR3_BASE_TREE;
}

sum : DIGITS '+' DIGITS EOF -> ^('+' DIGITS DIGITS);

DIGITS : '0'..'9'+;
