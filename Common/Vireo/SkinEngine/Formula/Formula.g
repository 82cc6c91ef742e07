// The formula language of skins and model files. ANTLR 3 generates the C lexer and parser from it at build time.
grammar Formula;

options {
    language = C;
    output = AST;
    ASTLabelType = pANTLR3_BASE_TREE;
}

tokens {
    PARAM;
    NEGATE;
}

// One error decides the matter, so a rule passes it up and does not look for a place to go on.
@rulecatch {
    if (HASEXCEPTION())
        PREPORTERROR();
}

formula
    : logicalExpression EOF!
    ;

logicalExpression
    : andExpression (OR^ andExpression)*
    ;

andExpression
    : equalityExpression (AND^ equalityExpression)*
    ;

equalityExpression
    : relationalExpression ((EQUALS^ | NOTEQUALS^) relationalExpression)*
    ;

relationalExpression
    : additiveExpression ((LTH^ | LTEQ^ | GT^ | GTEQ^) additiveExpression)*
    ;

additiveExpression
    : multiplicativeExpression ((PLUS^ | MINUS^) multiplicativeExpression)*
    ;

multiplicativeExpression
    : powerExpression ((MULT^ | DIV^ | MOD^) powerExpression)*
    ;

// Unlike in mathematics, a^b^c is (a^b)^c and -a^b is (-a)^b. Skins are written for that.
powerExpression
    : unaryExpression (POW^ unaryExpression)*
    ;

unaryExpression
    : primaryExpression
    | NOT^ primaryExpression
    | MINUS primaryExpression -> ^(NEGATE primaryExpression)
    ;

primaryExpression
    : OPEN! logicalExpression CLOSE!
    | value
    ;

value
    : INTEGER
    | FLOAT
    | DATETIME
    | BOOLEAN
    | STRING
    | functionCall
    | parameter
    ;

parameter
    : IDENT -> ^(PARAM IDENT)
    ;

functionCall
    : IDENT^ OPEN! (logicalExpression (COMMA! logicalExpression)*)? CLOSE!
    ;

OPEN      : '(';
CLOSE     : ')';
COMMA     : ',';
OR        : '||' | 'or';
AND       : '&&' | 'and';
EQUALS    : '=' | '==';
NOTEQUALS : '!=' | '<>';
LTH       : '<';
LTEQ      : '<=';
GT        : '>';
GTEQ      : '>=';
PLUS      : '+';
MINUS     : '-';
MULT      : '*';
DIV       : '/';
MOD       : '%';
POW       : '^';
NOT       : '!' | 'not';
STRING    : '\'' (EscapeSequence | ~('\u0000'..'\u001f' | '\\' | '\''))* '\'';
INTEGER   : '0'..'9'+;
FLOAT     : '0'..'9'* '.' '0'..'9'+;
DATETIME  : '#' ~'#'* '#';
BOOLEAN   : 'true' | 'false';
IDENT     : ('a'..'z' | 'A'..'Z' | '_' | '$') ('a'..'z' | 'A'..'Z' | '_' | '$' | '.' | '0'..'9')*;

fragment EscapeSequence : '\\' ('n' | 'r' | 't' | '\'' | '\\' | UnicodeEscape);
fragment UnicodeEscape  : 'u' HexDigit HexDigit HexDigit HexDigit;
fragment HexDigit       : '0'..'9' | 'a'..'f' | 'A'..'F';

WS : (' ' | '\t' | '\n' | '\u000c' | '\r') { $channel = HIDDEN; };
