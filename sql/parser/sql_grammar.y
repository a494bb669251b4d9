// The grammar of the SQL dialect: statements, queries, conditions and
// expressions, built-in functions and JSON, literals, parameters and names.
// Its actions call the building operations of CParserSql. Shift/reduce
// conflicts are decided by the precedence declarations below (operators)
// and by shifting (join chains, the keywords accepted as names).
%require "3.0"
%define api.prefix {sql}
%define api.pure full
%define api.value.type {struct stVALEURSQL}
%define api.location.type {struct stLOCALISATION}
%locations
%param {CParserSql* p}

%code requires {
#include "sql/model/info_parsing.h"
#include "sql/parser/valeur_sql.h"
class CParserSql;
// Plain structures: the parser may move its stacks by copying bytes.
#define SQLSTYPE_IS_TRIVIAL 1
#define SQLLTYPE_IS_TRIVIAL 1
// A rule spans from its first symbol's start to its last symbol's end; an
// empty rule sits at the end of the symbol before it.
#define YYLLOC_DEFAULT(Courante, Rhs, N)                                         \
  do {                                                                           \
    if (N) {                                                                     \
      (Courante).nPremiereLigne = YYRHSLOC(Rhs, 1).nPremiereLigne;               \
      (Courante).nPremiereColonne = YYRHSLOC(Rhs, 1).nPremiereColonne;           \
      (Courante).nDerniereLigne = YYRHSLOC(Rhs, N).nDerniereLigne;               \
      (Courante).nDerniereColonne = YYRHSLOC(Rhs, N).nDerniereColonne;           \
    } else {                                                                     \
      (Courante).nPremiereLigne = (Courante).nDerniereLigne = YYRHSLOC(Rhs, 0).nDerniereLigne;       \
      (Courante).nPremiereColonne = (Courante).nDerniereColonne = YYRHSLOC(Rhs, 0).nDerniereColonne; \
    }                                                                            \
  } while (0)
}

%code {
#include "sql/parser/parser_sql.h"

#define YYINITDEPTH 100
#define YYMAXDEPTH 10000
// The stacks beyond the first 100 entries belong to the parser object, which
// frees them even when a parse is left by an exception.
#define YYMALLOC(n) p->pAllouePile(n)
#define YYFREE(b) p->LiberePile(b)
#define VIDE(v) ((v) = stVALEURSQL{})
#define LOC(l) (l)

static int sqllex(SQLSTYPE* pValeur, SQLLTYPE* pPosition, CParserSql* p) { return p->nLexeme(*pValeur, *pPosition); }
// Both a syntax error and a parse whose stacks would pass their limit
// report error 1 at the token that could not be used.
static void sqlerror(SQLLTYPE*, CParserSql* p, const char*) { p->bSignaleErreur(1); }
}

%token SQL_REGEXP SQL_RLIKE FUNC_AVG FUNC_MIN FUNC_MAX FUNC_SUM FUNC_COUNT FUNC_STRING_AGG
%token FUNC_GROUP_CONCAT FUNC_STDDEV FUNC_STDDEV_POP FUNC_STDDEV_SAMP FUNC_VARIANCE FUNC_VAR_POP
%token FUNC_VAR_SAMP FUNC_EVERY MATH_SIN MATH_COS MATH_TAN MATH_ACOS MATH_ASIN MATH_ATAN MATH_ATAN2
%token MATH_ROUND MATH_SQRT MATH_ABS MATH_EXP MATH_FLOOR MATH_LN MATH_LOG MATH_LOG10 MATH_MOD
%token MATH_PI MATH_POWER MATH_SIGN MATH_TRUNC MATH_CEILING MATH_CEIL MATH_CBRT MATH_DEGREES
%token MATH_DIV MATH_RADIANS MATH_RAND MATH_RANDOM MATH_UUID STRING_LEFT STRING_RIGHT STRING_MID
%token STRING_SUBSTR STRING_SUBSTRING STRING_UPPER STRING_LOWER STRING_INITCAP STRING_LTRIM
%token STRING_RTRIM STRING_LENGTH STRING_LEN STRING_INSTR STRING_PATINDEX STRING_FIND_IN_SET
%token STRING_CHARACTER_LENGTH STRING_CHAR_LENGTH STRING_OCTET_LENGTH STRING_REPLACE STRING_OVERLAY
%token STRING_TRANSLATE STRING_LPAD STRING_RPAD STRING_CONCAT STRING_POSITION STRING_ASCII
%token STRING_UNICODE STRING_BIN STRING_HEX STRING_OCT STRING_TRIM STRING_BTRIM STRING_CHR
%token STRING_SOUNDEX STRING_SOUNDEX2 STRING_DECODE STRING_UCASE STRING_LCASE STRING_UNHEX
%token STRING_SPACE STRING_REVERSE STRING_REPEAT STRING_FIELD STRING_ELT STRING_SPLIT_PART
%token STRING_MD5 STRING_SHA STRING_SHA1 SQL_SOUND SQL_SOUND2 SQL_COALESCE SQL_NVL SQL_ISNULL
%token SQL_IFNULL SQL_NULLIF SQL_LEAST SQL_GREATEST SQL_CAST SQL_MATCH SQL_AGAINST DATE_SYSDATE
%token DATE_CURDATE DATE_TO_DATE SQL_TO_CHAR SQL_SMALLINT SQL_CHARACTER SQL_CHAR SQL_DECIMAL
%token SQL_DOUBLE SQL_FLOAT SQL_NUMERIC SQL_NUMBER SQL_REAL SQL_HVALMAX SQL_UUID256 SQL_AUTOGENERATE
%token SQL_VARCHAR SQL_NVARCHAR SQL_VARYING SQL_BLOB SQL_CLOB SQL_TEXT SQL_NCLOB SQL_NTEXT
%token SQL_BINARY SQL_VARBINARY SQL_TINYINT SQL_BIGINT SQL_BOOLEAN SQL_DATE SQL_DATETIME SQL_TIME
%token SQL_MONEY SQL_SECUREPASSWORD SQL_VECTOR SQL_VECTOR_COLLECTION SQL_HNSW SQL_SEMANTIC_HNSW
%token SQL_AUTO_INCREMENT SQL_COMMENT SQL_UNSIGNED SQL_INDEX SQL_COLLATE SQL_CI SQL_AI SQL_ADD
%token SQL_ALTER SQL_DATA SQL_INDEX_VERSION SQL_TYPE SQL_RENAME SQL_JOIN SQL_ACCESS SQL_ALL SQL_ANY
%token SQL_ARRAY SQL_AS SQL_ASC SQL_AUTHORIZATION SQL_BACKUP SQL_BEGIN SQL_BETWEEN SQL_BITAND
%token SQL_BITOR SQL_BITXOR SQL_BITNOT SQL_BITANDNOT SQL_BY SQL_BOTH SQL_BOTTOM SQL_CASCADE SQL_CASE
%token SQL_CHAIN SQL_CHANGE SQL_CHECK SQL_CLOSE SQL_COLUMN SQL_COMMIT SQL_COMMITTED SQL_CONNECT
%token SQL_CONSTRAINT SQL_CONVERT SQL_CREATE SQL_CURRENT SQL_CURRENT_USER DATE_CURRENT_TIMESTAMP
%token DATE_CURRENT_TIME DATE_CURTIME DATE_DATEADD DATE_ADDDATE DATE_DATEDIFF DATE_DATEDIFF_BIG
%token DATE_DATETIMEFROMPARTS DATE_DATEFROMPARTS DATE_DATEPART DATE_SUBDATE DATE_DATE_ADD
%token DATE_DATE_SUB DATE_TIMEDIFF SQL_DAY SQL_DAYOFMONTH SQL_DAYOFWEEK SQL_DAYOFYEAR SQL_DEBUG
%token SQL_DEFAULT SQL_DELETE SQL_DESC SQL_DISCONNECT SQL_DISTINCT SQL_DROP SQL_DUPLICATE SQL_ELSE
%token SQL_ENCRYPTED SQL_END DATE_EOMONTH SQL_ESCAPE SQL_EXISTS SQL_EXPLAIN SQL_FETCH SQL_FILE
%token SQL_FOR SQL_FORBID SQL_FORCE SQL_FOREIGN SQL_FROM SQL_FUNCTION DATE_GETDATE DATE_GETUTCDATE
%token SQL_GRANT SQL_GROUP SQL_HAVING SQL_HOUR SQL_IF SQL_IN SQL_INNER SQL_INSERT SQL_INTO SQL_IS
%token DATE_ISDATE SQL_ISOLATION SQL_INTERSECT SQL_INTERVAL SQL_JSON SQL_JSON_ARRAY
%token SQL_JSON_ARRAYAGG SQL_JSON_EXISTS SQL_JSON_OBJECT SQL_JSON_OBJECTAGG SQL_JSON_QUERY
%token SQL_JSON_VALUE SQL_KEY SQL_LEADING SQL_LEVEL SQL_LIKE SQL_LIMIT SQL_LAST_INSERT_ID SQL_LOCK
%token DATE_LOCALTIME DATE_LOCALTIMESTAMP SQL_MAINTENANCE SQL_MANAGE SQL_MASKED SQL_MATERIALIZED
%token SQL_MESSAGE SQL_MILLISECOND SQL_MINUTE SQL_MONTH SQL_NATURAL SQL_NO DATE_NOW SQL_NULL
%token SQL_OBJECT SQL_OFFSET SQL_ON SQL_OPEN SQL_OPTION SQL_ORDER SQL_OUTER SQL_OWNER SQL_PASSING
%token SQL_PASSWORD SQL_PERCENT SQL_PERSISTED SQL_PLACING SQL_PRECISION SQL_PRIMARY SQL_PRIORITY
%token SQL_PROCEDURE SQL_PUBLIC SQL_READ SQL_REFRESH SQL_REFERENCES SQL_REINDEX SQL_REPEATABLE
%token SQL_REPLICATE SQL_RESTRICT SQL_RETURNING SQL_REVOKE SQL_RIGHTS SQL_RUN SQL_ROLLBACK
%token SQL_SAVEPOINT SQL_SCALAR SQL_SCHEMA SQL_SECOND SQL_SEE SQL_SEND SQL_SELECT SQL_SEPARATOR
%token SQL_SERIALIZABLE SQL_SERVER SQL_SET SQL_SOME SQL_START SQL_STOP SQL_SYSTEM_USER
%token SPATIAL_ST_SIMPLIFY SPATIAL_ST_POINT2D SPATIAL_ST_POINTGEO SPATIAL_ST_INTERSECTS
%token SPATIAL_ST_CROSSES SPATIAL_ST_CONTAINS SPATIAL_ST_COVERS SPATIAL_ST_WITHIN SPATIAL_ST_EQUALS
%token SPATIAL_ST_OVERLAPS SPATIAL_ST_ISVALID SPATIAL_ST_AREA SPATIAL_ST_LENGTH SPATIAL_ST_PERIMETER
%token SPATIAL_ST_DISTANCE SPATIAL_ST_ASTEXT SPATIAL_ST_CENTROID SPATIAL_ST_UNION
%token SPATIAL_ST_INTERSECTION SPATIAL_ST_DIFFERENCE SQL_VECTOR_DISTANCE SQL_SEMANTIC_DISTANCE
%token SQL_TABLE SQL_TASK SQL_THEN SQL_TO SQL_TOP SQL_TRAILING SQL_TRANSACTION SQL_TRIGGER
%token SQL_UNCOMMITTED SQL_UNION SQL_UNIQUE SQL_UNMASK SQL_UPDATE SQL_USER SQL_USER_NAME SQL_USING
%token SQL_VALUE SQL_VALUES SQL_VIEW SQL_WHEN SQL_WHERE SQL_WITH SQL_WORK SQL_YJ SQL_YEAR SQL_XOR
%token SQL_AND SQL_OR SQL_NOT SQL_INTEGER SQL_DB SQL_REGEXPLIKE SQL_SECTOTIME
%token STRING_XML_EXTRACT_VALUE DATE_ADDMONTH DATE_CURRENTDATE DATE_LASTDAY DATE_MONTHSBETWEEN
%token DATE_NEWTIME DATE_NEXTDAY SPATIAL_ST_GEOM_FROM_TEXT SPATIAL_ST_GEOM_FROM_TEXT2D
%token SPATIAL_ST_GEOM_FROM_TEXTGEO SPATIAL_ST_MAKE_POLYGON SPATIAL_ST_COVERED_BY
%token SPATIAL_ST_CONTAINS_PROPERLY SPATIAL_ST_SYM_DIFFERENCE SQL_ALL_PRIVILEGES SQL_ALTER_TABLE
%token SQL_ALTER_VIEW SQL_ALTER_MATERIALIZED_VIEW SQL_ADD_COLUMN SQL_DROP_COLUMN SQL_ALTER_COLUMN
%token SQL_RENAME_COLUMN SQL_ADD_INDEX SQL_ADD_UNIQUE_INDEX SQL_ADD_PRIMARY_KEY_INDEX SQL_DROP_INDEX
%token SQL_CREATE_INDEX SQL_CREATE_UNIQUE_INDEX SQL_FORCE_INDEX SQL_UNIQUE_INDEX SQL_OPTIMIZE_TABLE
%token SQL_INNER_JOIN SQL_LEFT_JOIN SQL_RIGHT_JOIN SQL_FULL_JOIN SQL_CROSS_JOIN SQL_IS_JSON
%token SQL_IS_NOT_JSON SQL_IS_JSON_VALUE SQL_IS_NOT_JSON_VALUE SQL_IS_JSON_ARRAY
%token SQL_IS_NOT_JSON_ARRAY SQL_IS_JSON_OBJECT SQL_IS_NOT_JSON_OBJECT SQL_IS_JSON_SCALAR
%token SQL_IS_NOT_JSON_SCALAR SQL_ABSENT_ON_NULL SQL_NULL_ON_NULL SQL_ON_EMPTY SQL_ON_ERROR
%token SQL_NULL_ON_EMPTY SQL_ERROR_ON_EMPTY SQL_NULL_ON_ERROR SQL_ERROR_ON_ERROR SQL_TRUE_ON_ERROR
%token SQL_FALSE_ON_ERROR SQL_UNKNOWN_ON_ERROR SQL_EMPTY_ARRAY_ON_EMPTY SQL_EMPTY_OBJECT_ON_EMPTY
%token SQL_EMPTY_ARRAY_ON_ERROR SQL_EMPTY_OBJECT_ON_ERROR SQL_WITH_WRAPPER SQL_WITHOUT_WRAPPER
%token SQL_WITH_ARRAY_WRAPPER SQL_WITHOUT_ARRAY_WRAPPER SQL_WITH_CONDITIONAL_WRAPPER
%token SQL_WITH_UNCONDITIONAL_WRAPPER SQL_WITH_CONDITIONAL_ARRAY_WRAPPER
%token SQL_WITH_UNCONDITIONAL_ARRAY_WRAPPER COMP_EGAL COMP_DIF COMP_INF COMP_SUP COMP_INFEGAL
%token COMP_SUPEGAL COMP_ENVEGAL COMP_ENVCONTIENT COMP_EGALSOUPLE SQL_REGEXP2 SQL_NOT_REGEXP2
%token STRING_PLUS SQL_BITAND_OP SQL_BITOR_OP SQL_BITXOR_OP SQL_BITSHITF_LEFT_OP
%token SQL_BITSHITF_RIGHT_OP SQL_JOINPLUS SQL_POURCENT SQL_COLON L_BRA R_BRA SQL_NAME SQL_ENTIER
%token SQL_REEL SQL_REEL_EXP SQL_STRING SQL_STRINGW SQL_STRINGUTF8 SQL_BINARYSTRING
%token SQL_DINOVECTSEMANTIC SQL_ODBC_DATE SQL_ODBC_TIME SQL_ODBC_DATETIME SQL_PARAM SQL_PARAM_REQ_YJ
%token SQL_PARAM_ODBC SQL_BLANK LEX_ERREUR_1 LEX_ERREUR_2 LEX_ERREUR_3 COMP_CONTIENT COMP_COMMENCE
%token CALC_PLUS CALC_PLUS_UNAIRE CALC_MOINS CALC_MOINS_UNAIRE CALC_MUL CALC_DIV SQL_MODIF Reserve
%token SQL_UMINUS SQL_PREC_TOKEN

%nonassoc SQL_PREC_TOKEN
%left SQL_OR
%left SQL_XOR
%left SQL_AND
%right SQL_NOT
%left STRING_PLUS
%left '+' '-' SQL_BITAND_OP SQL_BITOR_OP SQL_BITXOR_OP SQL_BITSHITF_LEFT_OP SQL_BITSHITF_RIGHT_OP SQL_REGEXP2
%left '*' '/'
%right SQL_UMINUS

%start Point_Entree

%%

/* ---- Start and statements ---- */

Point_Entree
  : liste_commandes
  | expression_filtre
  | expression_evaluable
  ;

liste_commandes
  : une_commande_opt                       { p->FinListeCommandes(); }
  | liste_commandes ';' une_commande_opt   { p->FinListeCommandes(); }
  ;

une_commande_opt
  : %empty
  | commande_attribution_droits        { p->TermineCommande(LOC(@$)); }
  | commande_create_table              { p->TermineCommande(LOC(@$)); }
  | commande_drop                      { p->TermineCommande(LOC(@$)); }
  | commande_drop_index                { p->TermineCommande(LOC(@$)); }
  | commande_alter_table               { p->TermineCommande(LOC(@$)); }
  | commande_create_index              { p->TermineCommande(LOC(@$)); }
  | commande_create_view               { p->TermineCommande(LOC(@$)); }
  | commande_refresh_materialized_view { p->TermineCommande(LOC(@$)); }
  | commande_close
  | commande_delete_sur_recherche      { p->TermineCommande(LOC(@$)); }
  | commande_fetch
  | commande_insert                    { p->TermineCommande(LOC(@$)); }
  | commande_open
  | commande_schema
  | commande_select                    { p->TermineCommande(LOC(@$)); }
  | commande_update_sur_recherche      { p->TermineCommande(LOC(@$)); }
  | commande_explain                   { p->TermineCommande(LOC(@$)); }
  | commande_begin                     { p->TermineCommande(LOC(@$)); }
  | commande_commit                    { p->TermineCommande(LOC(@$)); }
  | commande_rollback                  { p->TermineCommande(LOC(@$)); }
  | commande_set_isolation_level       { p->TermineCommande(LOC(@$)); }
  | commande_savepoint                 { p->TermineCommande(LOC(@$)); }
  | commande_optimize                  { p->TermineCommande(LOC(@$)); }
  | commande_reindex                   { p->TermineCommande(LOC(@$)); }
  ;

commande_schema
  : SQL_CREATE SQL_SCHEMA SQL_AUTHORIZATION SQL_NAME liste_elements_schema_opt { p->SignaleTexte(LOC(@1)); }
  ;
liste_elements_schema_opt : %empty | liste_elements_schema ;
liste_elements_schema : element_schema | liste_elements_schema element_schema ;
element_schema : commande_create_table | commande_create_view | commande_attribution_droits ;

commande_create_table
  : commande_create_table_start '(' liste_elements_table ')'
  | commande_create_table_start commande_create_tableview_liste_colonnes_opt SQL_AS sous_requete_create_table with_list_condition
  ;
sous_requete_create_table : commande_select | '(' commande_select ')' ;
commande_create_table_start : SQL_CREATE SQL_TABLE nom_table { p->DebutCommande(6); } ;
with_list_condition
  : %empty                          { p->TermineSousRequete(); }
  | SQL_WITH with_condition         { p->TermineSousRequete(); }
  ;
with_condition : list_with_condition_element | with_condition ',' list_with_condition_element ;
list_with_condition_element
  : SQL_DATA
  | SQL_NO SQL_DATA
  | SQL_INDEX_VERSION COMP_EGAL SQL_ENTIER
  ;
liste_elements_table : element_table | liste_elements_table ',' element_table ;
element_table : definition_colonne | definition_index ;

definition_index_start_endqualifer
  : nom_def_index_col '(' nom_def_index_col option_composante_index
  | definition_index_start_endqualifer ',' nom_def_index_col option_composante_index
  ;
definition_index_start_endqualifer_noname
  : '(' nom_def_index_col option_composante_index
  | definition_index_start_endqualifer_noname ',' nom_def_index_col option_composante_index
  ;
definition_index_start
  : SQL_PRIMARY SQL_KEY '(' nom_def_index_col option_composante_index
  | SQL_CONSTRAINT SQL_PRIMARY SQL_KEY '(' nom_def_index_col option_composante_index
  | SQL_CONSTRAINT nom_def_index_col SQL_PRIMARY SQL_KEY '(' nom_def_index_col option_composante_index
  | SQL_UNIQUE nom_def_index_col '(' nom_def_index_col option_composante_index
  | SQL_UNIQUE_INDEX nom_def_index_col '(' nom_def_index_col option_composante_index
  | definition_index_start ',' nom_def_index_col option_composante_index
  ;
option_composante_index
  : %empty                            { VIDE($$); }
  | option_composante_index SQL_ASC   { $$.n = $1.n | 0x800; }
  | option_composante_index SQL_DESC  { $$.n = $1.n | 0x400; }
  | option_composante_index SQL_CI    { $$.n = $1.n | 0x80; }
  | option_composante_index SQL_AI    { $$.n = $1.n | 0x20; }
  | option_composante_index MATH_PI   { $$.n = $1.n | 0x40; }
  ;
using_index_method
  : SQL_USING SQL_HNSW '(' stringAW ')'
  | SQL_USING SQL_SEMANTIC_HNSW '(' stringAW ')'
  ;
using_index_method_opt : %empty { VIDE($$); } | using_index_method { $$ = $1; } ;
definition_index
  : SQL_INDEX definition_index_start_endqualifer ')' SQL_UNIQUE
  | SQL_INDEX definition_index_start_endqualifer ')' using_index_method_opt
  | SQL_INDEX definition_index_start_endqualifer_noname ')' using_index_method
  | definition_index_start ')' using_index_method_opt
  ;
definition_colonne
  : nom_def_index_col type_option
  | nom_def_index_col SQL_AS expression_scalaire_nolit_noagg_noft
  | nom_def_index_col SQL_AS expression_scalaire_nolit_noagg_noft SQL_PERSISTED
  ;
type_option
  : type_donnee
  | type_option SQL_DEFAULT litteral
  | type_option SQL_DEFAULT expression_scalaire_nolit_noagg_noft
  | type_option SQL_DEFAULT SQL_NULL
  | type_option SQL_UNIQUE
  | type_option SQL_PRIMARY SQL_KEY
  | type_option SQL_KEY
  | type_option SQL_AUTO_INCREMENT
  | type_option SQL_COMMENT chaine
  | type_option SQL_COLLATE chaine
  | type_option SQL_NOT SQL_NULL
  ;
type_donnee
  : SQL_CHARACTER
      { VIDE($$); $$.n = 26; $$.p = p->pclCreeType(26, 0, 0); }
  | SQL_CHAR
      { VIDE($$); $$.n = 26; $$.p = p->pclCreeType(26, 0, 0); }
  | SQL_CHARACTER '(' SQL_ENTIER ')'
      { VIDE($$); $$.n = 2; $$.p = p->pclCreeType(2, p->nValeurEntiere($3), 0); }
  | SQL_CHAR '(' SQL_ENTIER ')'
      { VIDE($$); $$.n = 2; $$.p = p->pclCreeType(2, p->nValeurEntiere($3), 0); }
  | SQL_VARCHAR '(' SQL_ENTIER ')'
      { VIDE($$); $$.n = 2; $$.p = p->pclCreeType(2, p->nValeurEntiere($3), 0); }
  | SQL_CHARACTER SQL_VARYING '(' SQL_ENTIER ')'
      { VIDE($$); $$.n = 2; $$.p = p->pclCreeType(2, p->nValeurEntiere($4), 0); }
  | SQL_CHAR SQL_VARYING '(' SQL_ENTIER ')'
      { VIDE($$); $$.n = 2; $$.p = p->pclCreeType(2, p->nValeurEntiere($4), 0); }
  | SQL_NVARCHAR '(' SQL_ENTIER ')'
      { VIDE($$); $$.n = 29; $$.p = p->pclCreeType(29, p->nValeurEntiere($3), 0); }
  | SQL_VARCHAR '(' SQL_ENTIER ')' SQL_BINARY
      { VIDE($$); $$.n = 23; $$.p = p->pclCreeType(23, p->nValeurEntiere($3), 0); }
  | SQL_BINARY '(' SQL_ENTIER ')'
      { VIDE($$); $$.n = 23; $$.p = p->pclCreeType(23, p->nValeurEntiere($3), 0); }
  | SQL_VARBINARY '(' SQL_ENTIER ')'
      { VIDE($$); $$.n = 23; $$.p = p->pclCreeType(23, p->nValeurEntiere($3), 0); }
  | SQL_NUMERIC '(' SQL_ENTIER ')'
      { VIDE($$); $$.n = 31; $$.p = p->pclCreeType(31, p->nValeurEntiere($3), 0); }
  | SQL_NUMERIC '(' SQL_ENTIER ',' SQL_ENTIER ')'
      { VIDE($$); $$.n = 31; $$.p = p->pclCreeType(31, p->nValeurEntiere($3), p->nValeurEntiere($5)); }
  | SQL_NUMBER '(' SQL_ENTIER ')'
      { VIDE($$); $$.n = 31; $$.p = p->pclCreeType(31, p->nValeurEntiere($3), 0); }
  | SQL_NUMBER '(' SQL_ENTIER ',' SQL_ENTIER ')'
      { VIDE($$); $$.n = 31; $$.p = p->pclCreeType(31, p->nValeurEntiere($3), p->nValeurEntiere($5)); }
  | SQL_DECIMAL '(' SQL_ENTIER ')'
      { VIDE($$); $$.n = 31; $$.p = p->pclCreeType(31, p->nValeurEntiere($3), 0); }
  | SQL_DECIMAL '(' SQL_ENTIER ',' SQL_ENTIER ')'
      { VIDE($$); $$.n = 31; $$.p = p->pclCreeType(31, p->nValeurEntiere($3), p->nValeurEntiere($5)); }
  | SQL_TINYINT SQL_UNSIGNED
      { VIDE($$); $$.n = 12; $$.p = p->pclCreeType(12, 0, 0); }
  | SQL_INTEGER SQL_UNSIGNED
      { VIDE($$); $$.n = 22; $$.p = p->pclCreeType(22, 0, 0); }
  | SQL_SMALLINT SQL_UNSIGNED
      { VIDE($$); $$.n = 9; $$.p = p->pclCreeType(9, 0, 0); }
  | SQL_BIGINT SQL_UNSIGNED
      { VIDE($$); $$.n = 20; $$.p = p->pclCreeType(20, 0, 0); }
  | SQL_TINYINT
      { VIDE($$); $$.n = 4; $$.p = p->pclCreeType(4, 0, 0); }
  | SQL_INTEGER
      { VIDE($$); $$.n = 5; $$.p = p->pclCreeType(5, 0, 0); }
  | SQL_SMALLINT
      { VIDE($$); $$.n = 3; $$.p = p->pclCreeType(3, 0, 0); }
  | SQL_BIGINT
      { VIDE($$); $$.n = 19; $$.p = p->pclCreeType(19, 0, 0); }
  | SQL_FLOAT
      { VIDE($$); $$.n = 6; $$.p = p->pclCreeType(6, 0, 0); }
  | SQL_REAL
      { VIDE($$); $$.n = 7; $$.p = p->pclCreeType(7, 0, 0); }
  | SQL_DOUBLE SQL_PRECISION
      { VIDE($$); $$.n = 7; $$.p = p->pclCreeType(7, 0, 0); }
  | SQL_MONEY
      { VIDE($$); $$.n = 17; $$.p = p->pclCreeType(17, 0, 0); }
  | SQL_BLOB
      { VIDE($$); $$.n = 18; $$.p = p->pclCreeType(18, 0, 0); }
  | SQL_CLOB
      { VIDE($$); $$.n = 15; $$.p = p->pclCreeType(15, 0, 0); }
  | SQL_TEXT
      { VIDE($$); $$.n = 15; $$.p = p->pclCreeType(15, 0, 0); }
  | SQL_NCLOB
      { VIDE($$); $$.n = 30; $$.p = p->pclCreeType(30, 0, 0); }
  | SQL_NTEXT
      { VIDE($$); $$.n = 30; $$.p = p->pclCreeType(30, 0, 0); }
  | SQL_DATE
      { VIDE($$); $$.n = 14; $$.p = p->pclCreeType(14, 0, 0); }
  | SQL_DATETIME
      { VIDE($$); $$.n = 24; $$.p = p->pclCreeType(24, 0, 0); }
  | SQL_TIME
      { VIDE($$); $$.n = 11; $$.p = p->pclCreeType(11, 0, 0); }
  | SQL_BOOLEAN
      { VIDE($$); $$.n = 27; $$.p = p->pclCreeType(27, 0, 0); }
  | MATH_UUID
      { VIDE($$); $$.n = 34; $$.p = p->pclCreeType(34, 0, 0); }
  | SQL_UUID256
      { VIDE($$); $$.n = 36; $$.p = p->pclCreeType(36, 0, 0); }
  | MATH_UUID SQL_AUTOGENERATE
      { VIDE($$); $$.n = 35; $$.p = p->pclCreeType(35, 0, 0); }
  | SQL_UUID256 SQL_AUTOGENERATE
      { VIDE($$); $$.n = 37; $$.p = p->pclCreeType(37, 0, 0); }
  | SQL_JSON
      { VIDE($$); $$.n = 38; $$.p = p->pclCreeType(38, 0, 0); }
  | SQL_SECUREPASSWORD
      { VIDE($$); $$.n = 39; $$.p = p->pclCreeType(39, 0, 0); }
  | SQL_VECTOR '(' SQL_ENTIER ')'
      { VIDE($$); $$.n = 53; $$.p = p->pclCreeType(53, p->nValeurEntiere($3), 0); }
  | SQL_VECTOR_COLLECTION '(' SQL_ENTIER ')'
      { VIDE($$); $$.n = 54; $$.p = p->pclCreeType(54, p->nValeurEntiere($3), 0); }
  ;
if_exist : %empty { VIDE($$); } | SQL_IF SQL_EXISTS { VIDE($$); $$.n = 1; } ;
commande_drop_type
  : SQL_TABLE                  { $$.n = 1; }
  | SQL_VIEW                   { $$.n = 2; }
  | SQL_MATERIALIZED SQL_VIEW  { $$.n = 3; }
  ;
commande_drop_start : SQL_DROP commande_drop_type if_exist { p->DebutCommande(7); } ;
commande_drop_list : commande_drop_start nom_table | commande_drop_list ',' nom_table ;
commande_drop_option : %empty | SQL_RESTRICT | SQL_CASCADE ;
commande_drop : commande_drop_list commande_drop_option ;
commande_drop_index : SQL_DROP_INDEX if_exist nom_def_index_col SQL_ON nom_table { p->DebutCommande(13); } ;

commande_create_index_start
  : SQL_CREATE_INDEX SQL_ON nom_table { p->DebutCommande(9); } '(' nom_def_index_col option_composante_index
  | SQL_CREATE_INDEX nom_def_index_col SQL_ON nom_table { p->DebutCommande(9); } '(' nom_def_index_col option_composante_index
  | SQL_CREATE_UNIQUE_INDEX SQL_ON nom_table { p->DebutCommande(9); } '(' nom_def_index_col option_composante_index
  | SQL_CREATE_UNIQUE_INDEX nom_def_index_col SQL_ON nom_table { p->DebutCommande(9); } '(' nom_def_index_col option_composante_index
  ;
commande_create_index_mid
  : commande_create_index_start
  | commande_create_index_mid ',' nom_def_index_col option_composante_index
  ;
commande_create_index : commande_create_index_mid ')' using_index_method_opt ;

commande_alter_table : SQL_ALTER_TABLE nom_table { p->DebutCommande(9); } alter_table_action_list ;
alter_table_action_list : alter_table_action | alter_table_action_list ',' alter_table_action ;
alter_table_action
  : SQL_ADD definition_colonne
  | SQL_ADD '(' alter_table_add_column_list ')'
  | SQL_ADD_COLUMN definition_colonne
  | SQL_ADD_COLUMN '(' alter_table_add_column_list ')'
  | SQL_DROP nom_def_index_col
  | SQL_DROP '(' alter_table_drop_column_index_list ')'
  | SQL_DROP_COLUMN nom_def_index_col
  | SQL_DROP_COLUMN '(' alter_table_drop_column_index_list ')'
  | SQL_DROP SQL_IF SQL_EXISTS nom_def_index_col
  | SQL_DROP SQL_IF SQL_EXISTS '(' alter_table_drop_column_index_list ')'
  | SQL_DROP_COLUMN SQL_IF SQL_EXISTS nom_def_index_col
  | SQL_DROP_COLUMN SQL_IF SQL_EXISTS '(' alter_table_drop_column_index_list ')'
  | SQL_ALTER nom_def_index_col SQL_TYPE alter_type_desc
  | SQL_ALTER nom_def_index_col SQL_SET SQL_DATA SQL_TYPE alter_type_desc
  | SQL_ALTER_COLUMN nom_def_index_col SQL_TYPE alter_type_desc
  | SQL_ALTER_COLUMN nom_def_index_col SQL_SET SQL_DATA SQL_TYPE alter_type_desc
  | SQL_ALTER nom_def_index_col SQL_SET SQL_DEFAULT litteral
  | SQL_ALTER_COLUMN nom_def_index_col SQL_SET SQL_DEFAULT litteral
  | SQL_ALTER nom_def_index_col SQL_SET SQL_DEFAULT SQL_NULL
  | SQL_ALTER_COLUMN nom_def_index_col SQL_SET SQL_DEFAULT SQL_NULL
  | SQL_ALTER nom_def_index_col SQL_SET SQL_DEFAULT expression_scalaire_nolit_noagg_noft
  | SQL_ALTER_COLUMN nom_def_index_col SQL_SET SQL_DEFAULT expression_scalaire_nolit_noagg_noft
  | SQL_ALTER nom_def_index_col SQL_DROP SQL_DEFAULT
  | SQL_ALTER_COLUMN nom_def_index_col SQL_DROP SQL_DEFAULT
  | SQL_ALTER nom_def_index_col SQL_DROP SQL_MASKED
  | SQL_ALTER_COLUMN nom_def_index_col SQL_DROP SQL_MASKED
  | SQL_ALTER nom_def_index_col SQL_ADD SQL_MASKED '(' SQL_FUNCTION COMP_EGAL chaine ')'
  | SQL_ALTER_COLUMN nom_def_index_col SQL_ADD SQL_MASKED '(' SQL_FUNCTION COMP_EGAL chaine ')'
  | SQL_ADD_INDEX definition_index_start_endqualifer ')' using_index_method_opt
  | SQL_ADD_INDEX definition_index_start_endqualifer_noname ')' using_index_method_opt
  | SQL_ADD_UNIQUE_INDEX definition_index_start_endqualifer ')'
  | SQL_ADD_UNIQUE_INDEX definition_index_start_endqualifer_noname ')'
  | SQL_ADD_PRIMARY_KEY_INDEX definition_index_start_endqualifer ')'
  | SQL_ADD_PRIMARY_KEY_INDEX definition_index_start_endqualifer_noname ')'
  | SQL_DROP_INDEX if_exist nom_def_index_col
  | SQL_DROP_INDEX if_exist '(' alter_table_drop_column_index_list ')'
  | SQL_RENAME_COLUMN nom_def_index_col SQL_TO nom_def_index_col
  | SQL_RENAME SQL_TO nom_table
  | SQL_RENAME nom_table
  ;
alter_type_desc
  : type_donnee
  | alter_type_desc SQL_AUTO_INCREMENT
  | alter_type_desc SQL_COLLATE chaine
  ;
alter_table_add_column_list : definition_colonne | alter_table_add_column_list ',' definition_colonne ;
alter_table_drop_column_index_list : nom_def_index_col | alter_table_drop_column_index_list ',' nom_def_index_col ;

commande_create_view
  : commande_create_view_start commande_create_tableview_liste_colonnes_opt create_view_option SQL_AS sous_commande_select with_check_option_opt { p->TermineSousRequete(); }
  | commande_create_view_mat_start commande_create_tableview_liste_colonnes_opt create_view_option SQL_AS sous_requete_create_table with_list_condition
  ;
commande_create_view_start
  : SQL_CREATE SQL_VIEW nom_table { p->DebutCommande(11); }
  | SQL_ALTER_VIEW nom_table      { p->DebutCommande(11); }
  ;
commande_create_view_mat_start
  : SQL_CREATE SQL_MATERIALIZED SQL_VIEW nom_table { p->DebutCommande(11); }
  | SQL_ALTER_MATERIALIZED_VIEW nom_table          { p->DebutCommande(11); }
  ;
with_check_option_opt : %empty | SQL_WITH SQL_CHECK SQL_OPTION ;
create_view_option : %empty | SQL_WITH MATH_UUID COMP_EGAL stringAW ;
commande_create_tableview_liste_colonnes_opt : %empty | '(' commande_create_tableview_liste_colonnes ')' ;
commande_create_tableview_liste_colonnes : nom_alias_col | commande_create_tableview_liste_colonnes ',' nom_alias_col ;
commande_refresh_materialized_view
  : SQL_REFRESH SQL_MATERIALIZED SQL_VIEW nom_table with_no_data { p->DebutCommande(11); }
  ;
with_no_data : %empty | SQL_WITH SQL_DATA | SQL_WITH SQL_NO SQL_DATA ;

commande_attribution_droits
  : SQL_GRANT { p->DebutCommande(10); } droits_with_on SQL_TO liste_beneficiaires with_grant_option_opt
  | SQL_REVOKE { p->DebutCommande(10); } droits_with_on SQL_FROM liste_beneficiaires
  ;
with_grant_option_opt
  : %empty
  | SQL_WITH SQL_GRANT SQL_OPTION   { p->RefuseGrantOption(LOC(@$)); }
  ;
droits_with_on
  : droits SQL_ON list_objet
  | droits SQL_ON SQL_TABLE list_objet
  | droits SQL_ON SQL_DB list_objet
  | droits SQL_ON SQL_COLUMN list_objet_column
  | droits
  ;
list_objet : nom_objet_grant | nom_objet_grant ',' list_objet ;
list_objet_column : nom_objet_grant SQL_ON nom_table | nom_objet_grant ',' list_objet_column ;
droits : SQL_ALL_PRIVILEGES | SQL_ALL | liste_droits ;
liste_droits : droit | droit ',' liste_droits ;
droit
  : SQL_INSERT | SQL_LOCK | SQL_MANAGE SQL_RIGHTS | SQL_OWNER | SQL_MANAGE SQL_DUPLICATE | SQL_SELECT
  | SQL_MAINTENANCE | SQL_ALTER | SQL_UPDATE | SQL_DELETE | SQL_DROP SQL_TABLE | SQL_DROP SQL_VIEW
  | SQL_REFERENCES | SQL_CONNECT | SQL_ENCRYPTED SQL_CONNECT | SQL_CREATE SQL_TABLE | SQL_CREATE SQL_VIEW
  | SQL_DEBUG | SQL_RUN SQL_PROCEDURE | SQL_MANAGE SQL_REFERENCES | SQL_MANAGE SQL_PROCEDURE
  | SQL_MANAGE SQL_TRIGGER | SQL_FORBID SQL_ACCESS | SQL_BACKUP | SQL_DELETE SQL_DB | SQL_STOP
  | SQL_CHANGE SQL_PASSWORD | SQL_CREATE SQL_DB | SQL_DISCONNECT | SQL_SEND SQL_MESSAGE | SQL_MANAGE SQL_TASK
  | SQL_MANAGE SQL_SERVER | SQL_MANAGE SQL_USER | SQL_READ MATH_LOG | SQL_PRIORITY | SQL_REPLICATE
  | SQL_SEE SQL_USER | SQL_UNMASK
  ;
liste_beneficiaires : nom_user | nom_user ',' liste_beneficiaires ;

commande_close : SQL_CLOSE nom_curseur { p->SignaleTexte(LOC(@1)); } ;
work_transaction : %empty | SQL_WORK | SQL_TRANSACTION ;
and_chain : %empty | SQL_AND SQL_CHAIN ;
isolation_level
  : SQL_READ SQL_UNCOMMITTED | SQL_READ SQL_COMMITTED | SQL_REPEATABLE SQL_READ | SQL_SERIALIZABLE
  ;
commande_begin
  : SQL_BEGIN work_transaction                                          { p->DebutCommande(12); }
  | SQL_START SQL_TRANSACTION                                           { p->DebutCommande(12); }
  | SQL_START SQL_TRANSACTION SQL_ISOLATION SQL_LEVEL isolation_level   { p->DebutCommande(12); }
  ;
commande_set_isolation_level : SQL_SET SQL_ISOLATION SQL_LEVEL isolation_level { p->DebutCommande(12); } ;
commande_commit : SQL_COMMIT work_transaction and_chain { p->DebutCommande(12); } ;
commande_rollback
  : SQL_ROLLBACK work_transaction and_chain          { p->DebutCommande(12); }
  | SQL_ROLLBACK SQL_TO SQL_SAVEPOINT SQL_NAME       { p->DebutCommande(12); }
  ;
commande_savepoint : SQL_SAVEPOINT SQL_NAME { p->DebutCommande(12); } ;
commande_delete_sur_recherche
  : SQL_DELETE { p->DebutCommande(5); } SQL_FROM liste_references_tables clause_where_opt condition_returning
  ;
commande_fetch : SQL_FETCH nom_curseur clause_into_opt { p->SignaleTexte(LOC(@1)); } ;
commande_insert
  : SQL_INSERT { p->DebutCommande(4); } SQL_INTO reference_table_unique insert_rest condition_returning
  ;
insert_rest
  : SQL_VALUES insert_value
  | commande_select                                 { p->TermineSousRequete(); }
  | '(' liste_colonnes ')' SQL_VALUES insert_value
  | '(' liste_colonnes ')' commande_select          { p->TermineSousRequete(); }
  ;
insert_value
  : '(' liste_atomes_a_inserer ')'
  | insert_value ',' '(' liste_atomes_a_inserer ')'
  ;
liste_atomes_a_inserer : atome_a_inserer | liste_atomes_a_inserer ',' atome_a_inserer ;
atome_a_inserer : SQL_DEFAULT | expression_scalaire ;
commande_open : SQL_OPEN nom_curseur { p->SignaleTexte(LOC(@1)); } ;
commande_update_sur_recherche
  : SQL_UPDATE { p->DebutCommande(3); } liste_references_tables SQL_SET liste_affectations clause_where_opt condition_returning
  ;
reference_table_unique : nom_table | nom_proprio '.' nom_table ;
liste_affectations : affectation | affectation ',' liste_affectations ;
affectation : reference_colonne COMP_EGAL expression_scalaire ;
condition_returning : %empty | SQL_RETURNING selection ;
commande_explain : SQL_EXPLAIN commande_select { p->CreeExplain(); } ;
commande_optimize
  : SQL_OPTIMIZE_TABLE nom_table   { p->DebutCommande(16); }
  | commande_optimize ',' nom_table
  ;
commande_reindex
  : SQL_REINDEX nom_table          { p->DebutCommande(16); }
  | commande_reindex ',' nom_table
  ;

/* ---- Queries ---- */

commande_select : commande_select_nolimit | commande_select_nolimit clause_limit ;
commande_select_nolimit : select_into_union clause_order_opt ;
select_into_union
  : query_term
  | select_into_union SQL_UNION query_term2          { p->CombineUnion(0); }
  | select_into_union SQL_UNION SQL_ALL query_term2  { p->CombineUnion(1); }
  ;
query_term : select_into | query_term SQL_INTERSECT select_simple { p->CombineIntersect(); } ;
query_term2 : query_term | '(' sous_commande_select ')' ;
sous_commande_select : sous_commande_select_without_subquery | '(' sous_commande_select ')' ;
sous_commande_select_without_subquery
  : query_term_without_subquery
  | sous_commande_select SQL_UNION query_term_without_subquery2          { p->CombineUnion(0); }
  | sous_commande_select SQL_UNION SQL_ALL query_term_without_subquery2  { p->CombineUnion(1); }
  ;
query_term_without_subquery
  : select_simple_without_subquery
  | query_term_without_subquery2 SQL_INTERSECT select_simple_without_subquery { p->CombineIntersect(); }
  ;
query_term_without_subquery2 : query_term_without_subquery | '(' sous_commande_select ')' ;
select_into
  : clause_select clause_into_opt clause_from clause_where_opt clause_group_opt
  | clause_select clause_into_opt
  ;
select_simple : '(' sous_commande_select ')' | select_simple_without_subquery ;
select_simple_without_subquery
  : clause_select clause_from clause_where_opt clause_group_opt
  | clause_select
  ;
clause_select : SQL_SELECT { p->DebutCommande(1); } suite_clause_select ;
suite_clause_select
  : all_distinct_opt selection
  | all_distinct_opt top_bottom SQL_ENTIER selection
  | all_distinct_opt top_bottom SQL_ENTIER SQL_PERCENT selection
  | all_distinct_opt top_bottom parametre selection
  | all_distinct_opt top_bottom parametre SQL_PERCENT selection
  ;
clause_limit
  : SQL_LIMIT SQL_ENTIER
  | SQL_LIMIT parametre
  | SQL_LIMIT SQL_ENTIER ',' SQL_ENTIER
  | SQL_LIMIT parametre ',' parametre
  | SQL_LIMIT parametre ',' SQL_ENTIER
  | SQL_LIMIT SQL_ENTIER ',' parametre
  | SQL_LIMIT SQL_ENTIER SQL_OFFSET SQL_ENTIER
  | SQL_LIMIT parametre SQL_OFFSET parametre
  | SQL_LIMIT parametre SQL_OFFSET SQL_ENTIER
  | SQL_LIMIT SQL_ENTIER SQL_OFFSET parametre
  ;
all_distinct_opt : %empty | SQL_ALL | SQL_DISTINCT ;
top_bottom : SQL_TOP | SQL_BOTTOM ;
selection : liste_references_colonnes_select ;
liste_references_colonnes_select
  : reference_colonne_select
  | liste_references_colonnes_select ',' reference_colonne_select
  ;
reference_colonne_select
  : reference_fonction_agregat
  | reference_fonction_agregat nom_alias_col
  | reference_fonction_agregat SQL_AS nom_alias_col
  | expression_scalaire_noagg_noft
  | expression_scalaire_noagg_noft nom_alias_col
  | expression_scalaire_noagg_noft SQL_AS nom_alias_col
  | condition
  | condition nom_alias_col
  | condition SQL_AS nom_alias_col
  | reference_table_etoile
  | '*'
  ;
reference_table_etoile : Nomage_table_etoile ;
Nomage_table_etoile
  : nom_base_avec_sep nom_base_table_colonne_collection_point '*'  { p->SetModeCrochet(0); }
  | nom_base_table_colonne_collection_point '*'                    { p->SetModeCrochet(0); }
  ;
clause_into_opt
  : %empty
  | SQL_INTO nom_table
  | SQL_INTO nom_proprio '.' nom_table
  ;
clause_where_opt : %empty | SQL_WHERE condition ;
clause_from : SQL_FROM liste_references_tables ;
liste_references_tables : definition_table | liste_references_tables ',' definition_table ;
definition_table : reference_table | jointure ;
jointure
  : reference_table option_jointure SQL_ON reference_table
  | jointure_base
  | jointure_sans_condition
  | '(' jointure ')'
  ;
jointure_base
  : jointure_base1 SQL_ON condition
  | jointure_base1 SQL_USING '(' liste_colonne_using ')'
  | jointure_natural
  ;
jointure_base1
  : reference_table option_jointure reference_table
  | jointure option_jointure reference_table
  | reference_table option_jointure jointure
  | jointure option_jointure jointure
  ;
jointure_sans_condition
  : reference_table cross_join reference_table
  | jointure cross_join reference_table
  | reference_table cross_join jointure
  | jointure cross_join jointure
  ;
jointure_natural
  : reference_table SQL_NATURAL option_jointure reference_table
  | jointure SQL_NATURAL option_jointure reference_table
  | reference_table SQL_NATURAL option_jointure jointure
  | jointure SQL_NATURAL option_jointure jointure
  ;
option_jointure : SQL_INNER_JOIN | SQL_RIGHT_JOIN | SQL_LEFT_JOIN | SQL_FULL_JOIN | SQL_JOIN ;
Nomage_using : nom_base_table_colonne_collection indice_opt { p->SetModeCrochet(0); } ;
liste_colonne_using : Nomage_using | liste_colonne_using ',' Nomage_using ;
reference_table : reference_table_simple_hints | reference_sous_requete ;
reference_table_simple_hints : reference_table_simple | reference_table_simple_hints_start ')' ;
reference_table_simple_hints_start
  : reference_table_simple_hints_begin
  | reference_table_simple_hints_begin nom_base_table_colonne_collection
  | reference_table_simple_hints_start ',' nom_base_table_colonne_collection
  ;
reference_table_simple_hints_begin
  : reference_table_simple SQL_FORCE '('
  | reference_table_simple SQL_FORCE_INDEX '('
  | reference_table_simple SQL_FORCE SQL_KEY '('
  ;
reference_table_simple
  : nom_table                                          { p->AjouteTable($1.psz); }
  | nom_table nom_alias_table                          { p->AjouteTable($1.psz); }
  | nom_table SQL_AS nom_alias_table                   { p->AjouteTable($1.psz); }
  | nom_proprio '.' nom_table                          { $$ = $3; p->AjouteTable($3.psz); }
  | nom_proprio '.' nom_table nom_alias_table          { $$ = $3; p->AjouteTable($3.psz); }
  | nom_proprio '.' nom_table SQL_AS nom_alias_table   { $$ = $3; p->AjouteTable($3.psz); }
  ;
reference_sous_requete
  : '(' sous_commande_select ')'                          { p->TermineSousRequete(); }
  | '(' sous_commande_select ')' nom_alias_table          { p->TermineSousRequete(); }
  | '(' sous_commande_select ')' SQL_AS nom_alias_table   { p->TermineSousRequete(); }
  ;
cross_join : SQL_CROSS_JOIN ;
clause_group_opt
  : %empty
  | SQL_GROUP SQL_BY liste_references_colonnes_group
  | SQL_GROUP SQL_BY liste_references_colonnes_group SQL_HAVING { p->SetAgregatsPermis(1); } condition { p->SetAgregatsPermis(0); }
  | SQL_HAVING { p->SetAgregatsPermis(1); } condition { p->SetAgregatsPermis(0); }
  ;
liste_references_colonnes_group : reference_colonne_group | liste_references_colonnes_group ',' reference_colonne_group ;
reference_colonne_group : expression_scalaire ;
clause_order_opt : %empty | SQL_ORDER SQL_BY liste_specifications_tri ;
liste_specifications_tri : specification_tri | liste_specifications_tri ',' specification_tri ;
specification_tri : SQL_ENTIER sens_tri_opt | reference_colonne_order sens_tri_opt ;
reference_colonne_order
  : reference_fonction_agregat
  | reference_fulltext
  | expression_scalaire_nolit_noagg_noft
  | parametre
  | chaine   { $$.pOp = p->pclCreeOpLitteral($1.p, LOC(@$), 0); }
  | reels    { $$.pOp = p->pclCreeOpLitteral($1.p, LOC(@$), 0); }
  ;
sens_tri_opt : %empty | SQL_ASC | SQL_DESC ;

/* ---- Conditions and expressions ---- */

condition
  : condition SQL_AND condition   { $$.pOp = p->pclCreeOperation(24, $1.pOp, $3.pOp, LOC(@2), LOC(@$)); }
  | condition SQL_OR condition    { $$.pOp = p->pclCreeOperation(25, $1.pOp, $3.pOp, LOC(@2), LOC(@$)); }
  | condition SQL_XOR condition   { $$.pOp = p->pclCreeOperation(133, $1.pOp, $3.pOp, LOC(@2), LOC(@$)); }
  | SQL_NOT condition             { $$.pOp = p->pclCreeOperation(26, $2.pOp, nullptr, LOC(@1), LOC(@$)); }
  | '(' condition ')'             { $$ = $2; }
  | '(' condition ')' comparateur '(' condition ')'
                                  { $$.pOp = p->pclCreeOperation($4.n, $2.pOp, $6.pOp, LOC(@4), LOC(@$)); }
  | predicat                      { $$ = $1; p->SetPositionNoeud($$.pOp, LOC(@$)); }
  ;
predicat
  : predicat_null
  | predicat_is_json
  | predicat_comparaison
  | predicat_between
  | predicat_like
  | predicat_in
  | predicat_all_any
  | predicat_existence
  | reference_fulltext
  | '(' reference_fulltext ')'    { $$ = $2; }
  | json_exists
  | predicat_spatial
  ;
predicat_comparaison
  : expression_scalaire comparateur expression_scalaire %prec SQL_PREC_TOKEN
                                  { $$.pOp = p->pclCreeOperation($2.n, $1.pOp, $3.pOp, LOC(@2), LOC(@$)); }
  | expression_scalaire SQL_SOUND SQL_LIKE expression_scalaire %prec SQL_PREC_TOKEN   { VIDE($$); }
  | expression_scalaire SQL_SOUND2 SQL_LIKE expression_scalaire %prec SQL_PREC_TOKEN  { VIDE($$); }
  ;
predicat_between
  : expression_scalaire SQL_NOT SQL_BETWEEN valeur_between SQL_AND valeur_between %prec SQL_PREC_TOKEN
                          { $$.pOp = p->pclCreeBetween($1.pOp, $4.pOp, $6.pOp, true, LOC(@$)); }
  | expression_scalaire SQL_BETWEEN valeur_between SQL_AND valeur_between %prec SQL_PREC_TOKEN
                          { $$.pOp = p->pclCreeBetween($1.pOp, $3.pOp, $5.pOp, false, LOC(@$)); }
  ;
valeur_between : expression_scalaire ;
predicat_like
  : expression_scalaire SQL_NOT SQL_LIKE string_like SQL_ESCAPE stringAW   { VIDE($$); }
  | expression_scalaire SQL_NOT SQL_LIKE string_likeW SQL_ESCAPE stringAW  { VIDE($$); }
  | expression_scalaire SQL_NOT SQL_LIKE string_like                       { VIDE($$); }
  | expression_scalaire SQL_NOT SQL_LIKE string_likeW                      { VIDE($$); }
  | expression_scalaire SQL_LIKE string_like SQL_ESCAPE stringAW           { VIDE($$); }
  | expression_scalaire SQL_LIKE string_likeW SQL_ESCAPE stringAW          { VIDE($$); }
  | expression_scalaire SQL_LIKE string_like                               { VIDE($$); }
  | expression_scalaire SQL_LIKE string_likeW                              { VIDE($$); }
  | expression_scalaire SQL_NOT SQL_LIKE parametre_like SQL_ESCAPE stringAW  { VIDE($$); }
  | expression_scalaire SQL_NOT SQL_LIKE parametre_like                      { VIDE($$); }
  | expression_scalaire SQL_LIKE parametre_like SQL_ESCAPE stringAW          { VIDE($$); }
  | expression_scalaire SQL_LIKE parametre_like                              { VIDE($$); }
  | expression_scalaire SQL_REGEXP expression_scalaire %prec SQL_PREC_TOKEN  { VIDE($$); }
  | expression_scalaire SQL_RLIKE expression_scalaire %prec SQL_PREC_TOKEN   { VIDE($$); }
  | expression_scalaire SQL_REGEXP2 expression_scalaire %prec SQL_PREC_TOKEN { VIDE($$); }
  | SQL_REGEXPLIKE '(' expression_scalaire ',' expression_scalaire ')'       { VIDE($$); }
  | expression_scalaire SQL_NOT SQL_REGEXP expression_scalaire %prec SQL_PREC_TOKEN { VIDE($$); }
  | expression_scalaire SQL_NOT SQL_RLIKE expression_scalaire %prec SQL_PREC_TOKEN  { VIDE($$); }
  | expression_scalaire SQL_NOT_REGEXP2 expression_scalaire %prec SQL_PREC_TOKEN    { VIDE($$); }
  ;
stringAW : SQL_STRINGW | SQL_STRING ;
string_like : SQL_STRING | STRING_UPPER '(' SQL_STRING ')' | STRING_LOWER '(' SQL_STRING ')' ;
string_likeW : SQL_STRINGW | STRING_UPPER '(' SQL_STRINGW ')' | STRING_LOWER '(' SQL_STRINGW ')' ;
predicat_null
  : expression_scalaire SQL_IS SQL_NOT SQL_NULL  { $$.pOp = p->pclCreeIsNull($1.pOp, true, LOC(@$)); }
  | expression_scalaire SQL_IS SQL_NULL          { $$.pOp = p->pclCreeIsNull($1.pOp, false, LOC(@$)); }
  ;
predicat_is_json
  : expression_scalaire SQL_IS_NOT_JSON          { VIDE($$); }
  | expression_scalaire SQL_IS_JSON              { VIDE($$); }
  | expression_scalaire SQL_IS_NOT_JSON_VALUE    { VIDE($$); }
  | expression_scalaire SQL_IS_JSON_VALUE        { VIDE($$); }
  | expression_scalaire SQL_IS_NOT_JSON_OBJECT   { VIDE($$); }
  | expression_scalaire SQL_IS_JSON_OBJECT       { VIDE($$); }
  | expression_scalaire SQL_IS_NOT_JSON_ARRAY    { VIDE($$); }
  | expression_scalaire SQL_IS_JSON_ARRAY        { VIDE($$); }
  | expression_scalaire SQL_IS_NOT_JSON_SCALAR   { VIDE($$); }
  | expression_scalaire SQL_IS_JSON_SCALAR       { VIDE($$); }
  ;
predicat_in
  : expression_scalaire SQL_NOT SQL_IN litteral_parametre_neg                      { VIDE($$); }
  | expression_scalaire SQL_IN litteral_parametre_neg                              { VIDE($$); }
  | expression_scalaire SQL_NOT SQL_IN '(' liste_elements_litteraux_neg ')'        { VIDE($$); }
  | expression_scalaire SQL_IN '(' liste_elements_litteraux_neg ')'                { VIDE($$); }
  | expression_scalaire SQL_NOT SQL_IN '(' commande_select ')'   { VIDE($$); p->TermineSousRequete(); }
  | expression_scalaire SQL_IN '(' commande_select ')'           { VIDE($$); p->TermineSousRequete(); }
  ;
predicat_all_any
  : expression_scalaire comparateur SQL_ANY '(' liste_elements_litteraux_neg ')'   { VIDE($$); }
  | expression_scalaire comparateur SQL_ALL '(' liste_elements_litteraux_neg ')'   { VIDE($$); }
  | expression_scalaire comparateur SQL_SOME '(' liste_elements_litteraux_neg ')'  { VIDE($$); }
  | expression_scalaire comparateur SQL_ANY '(' sous_commande_select ')'   { VIDE($$); p->TermineSousRequete(); }
  | expression_scalaire comparateur SQL_ALL '(' sous_commande_select ')'   { VIDE($$); p->TermineSousRequete(); }
  | expression_scalaire comparateur SQL_SOME '(' sous_commande_select ')'  { VIDE($$); p->TermineSousRequete(); }
  ;
predicat_existence : SQL_EXISTS '(' sous_commande_select ')' { VIDE($$); p->TermineSousRequete(); } ;
comparateur
  : COMP_DIF           { VIDE($$); $$.n = 10; }
  | COMP_EGAL          { VIDE($$); $$.n = 9; }
  | COMP_INF           { VIDE($$); $$.n = 11; }
  | COMP_SUP           { VIDE($$); $$.n = 13; }
  | COMP_INFEGAL       { VIDE($$); $$.n = 12; }
  | COMP_SUPEGAL       { VIDE($$); $$.n = 14; }
  | R_BRA COMP_EGAL    { VIDE($$); $$.n = 15; }
  | R_BRA              { VIDE($$); $$.n = 17; }
  | COMP_ENVEGAL       { VIDE($$); $$.n = 19; }
  | COMP_ENVCONTIENT   { VIDE($$); $$.n = 20; }
  | COMP_EGALSOUPLE    { VIDE($$); $$.n = 21; }
  ;
predicat_spatial
  : SPATIAL_ST_INTERSECTS '(' expression_scalaire ',' expression_scalaire ')'        { VIDE($$); }
  | SPATIAL_ST_CROSSES '(' expression_scalaire ',' expression_scalaire ')'           { VIDE($$); }
  | SPATIAL_ST_COVERS '(' expression_scalaire ',' expression_scalaire ')'            { VIDE($$); }
  | SPATIAL_ST_COVERED_BY '(' expression_scalaire ',' expression_scalaire ')'        { VIDE($$); }
  | SPATIAL_ST_CONTAINS '(' expression_scalaire ',' expression_scalaire ')'          { VIDE($$); }
  | SPATIAL_ST_WITHIN '(' expression_scalaire ',' expression_scalaire ')'            { VIDE($$); }
  | SPATIAL_ST_CONTAINS_PROPERLY '(' expression_scalaire ',' expression_scalaire ')' { VIDE($$); }
  | SPATIAL_ST_EQUALS '(' expression_scalaire ',' expression_scalaire ')'            { VIDE($$); }
  | SPATIAL_ST_OVERLAPS '(' expression_scalaire ',' expression_scalaire ')'          { VIDE($$); }
  ;
expression_scalaire_or_condition : condition | expression_scalaire_noft ;
expression_scalaire : expression_scalaire_nolit | expression_scalaire_lit ;
expression_scalaire_noft : expression_scalaire_nolit_noft | expression_scalaire_lit ;
expression_scalaire_nolit
  : expression_scalaire_nolit_noft
  | reference_fulltext
  | '(' reference_fulltext ')'   { $$ = $2; }
  ;
expression_scalaire_nolit_noft
  : expression_scalaire_nolit_noagg_noft
  | reference_fonction_agregat   { p->RefuseAgregat(LOC(@$)); $$ = $1; }
  ;
expression_scalaire_noagg_noft : expression_scalaire_nolit_noagg_noft | expression_scalaire_lit ;
expression_scalaire_lit
  : litteral                       { $$.pOp = p->pclCreeOpLitteral($1.p, LOC(@$), 0); }
  | SQL_HVALMAX '(' chaine ')'     { $$.pOp = p->pclCreeOpLitteral($3.p, LOC(@$), 1); }
  | parametre
  | SQL_NULL                       { $$.pOp = p->pclCreeOpNull(LOC(@$)); }
  ;
expression_scalaire_nolit_noagg_noft
  : '(' expression_scalaire_noft ')'                  { $$ = $2; p->SetPositionNoeud($$.pOp, LOC(@$)); }
  | expression_scalaire '+' expression_scalaire       { $$.pOp = p->pclCreeOperation(0, $1.pOp, $3.pOp, LOC(@2), LOC(@$)); }
  | expression_scalaire STRING_PLUS expression_scalaire  { VIDE($$); }
  | expression_scalaire '-' expression_scalaire       { $$.pOp = p->pclCreeOperation(2, $1.pOp, $3.pOp, LOC(@2), LOC(@$)); }
  | expression_scalaire '*' expression_scalaire       { $$.pOp = p->pclCreeOperation(4, $1.pOp, $3.pOp, LOC(@2), LOC(@$)); }
  | expression_scalaire '/' expression_scalaire       { $$.pOp = p->pclCreeOperation(5, $1.pOp, $3.pOp, LOC(@2), LOC(@$)); }
  | '+' expression_scalaire %prec SQL_UMINUS          { $$.pOp = p->pclCreeOperation(1, $2.pOp, nullptr, LOC(@1), LOC(@$)); }
  | '-' expression_scalaire %prec SQL_UMINUS          { $$.pOp = p->pclCreeOperation(3, $2.pOp, nullptr, LOC(@1), LOC(@$)); }
  | reference_colonne                                 { $$ = $1; p->SetPositionNoeud($$.pOp, LOC(@$)); }
  | reference_fonction_math
  | reference_fonction_chaine
  | reference_fonction_12
  | SQL_NVL '(' expression_scalaire ',' expression_scalaire ')'    { $$.pOp = p->pclCreeOperation(6, $3.pOp, $5.pOp, LOC(@1), LOC(@$)); }
  | SQL_ISNULL '(' expression_scalaire ',' expression_scalaire ')' { $$.pOp = p->pclCreeOperation(7, $3.pOp, $5.pOp, LOC(@1), LOC(@$)); }
  | SQL_IFNULL '(' expression_scalaire ',' expression_scalaire ')' { $$.pOp = p->pclCreeOperation(8, $3.pOp, $5.pOp, LOC(@1), LOC(@$)); }
  | SQL_NULLIF '(' expression_scalaire ',' expression_scalaire ')' { $$.pOp = p->pclCreeOperation(183, $3.pOp, $5.pOp, LOC(@1), LOC(@$)); }
  | fonction_generique
  | '(' commande_select ')'                           { VIDE($$); p->TermineSousRequete(); }
  | SQL_CURRENT_USER                                  { $$.pOp = p->pclCreeFonctionUtilisateur(169, LOC(@$)); }
  | SQL_SYSTEM_USER                                   { $$.pOp = p->pclCreeFonctionUtilisateur(167, LOC(@$)); }
  | SQL_USER_NAME '(' ')'                             { $$.pOp = p->pclCreeFonctionUtilisateur(168, LOC(@$)); }
  | SQL_BITAND '(' expression_scalaire ',' expression_scalaire ')'     { VIDE($$); }
  | SQL_BITOR '(' expression_scalaire ',' expression_scalaire ')'      { VIDE($$); }
  | SQL_BITXOR '(' expression_scalaire ',' expression_scalaire ')'     { VIDE($$); }
  | SQL_BITNOT '(' expression_scalaire ')'                             { VIDE($$); }
  | SQL_BITANDNOT '(' expression_scalaire ',' expression_scalaire ')'  { VIDE($$); }
  | expression_scalaire SQL_BITAND_OP expression_scalaire              { VIDE($$); }
  | expression_scalaire SQL_BITOR_OP expression_scalaire               { VIDE($$); }
  | expression_scalaire SQL_BITXOR_OP expression_scalaire              { VIDE($$); }
  | SQL_REGEXP2 expression_scalaire                                    { VIDE($$); }
  | expression_scalaire SQL_BITSHITF_LEFT_OP expression_scalaire       { VIDE($$); }
  | expression_scalaire SQL_BITSHITF_RIGHT_OP expression_scalaire      { VIDE($$); }
  | json_object   { VIDE($$); }
  | json_array    { VIDE($$); }
  | json_value    { VIDE($$); }
  | json_query    { VIDE($$); }
  | SPATIAL_ST_GEOM_FROM_TEXT '(' expression_scalaire ',' expression_scalaire ')'  { VIDE($$); }
  | SPATIAL_ST_GEOM_FROM_TEXT '(' expression_scalaire ')'                          { VIDE($$); }
  | SPATIAL_ST_GEOM_FROM_TEXT2D '(' expression_scalaire ')'                        { VIDE($$); }
  | SPATIAL_ST_GEOM_FROM_TEXTGEO '(' expression_scalaire ')'                       { VIDE($$); }
  | SPATIAL_ST_MAKE_POLYGON '(' expression_scalaire ')'                            { VIDE($$); }
  | SPATIAL_ST_MAKE_POLYGON '(' expression_scalaire ',' expression_scalaire ')'    { VIDE($$); }
  | SPATIAL_ST_SIMPLIFY '(' expression_scalaire ',' expression_scalaire ')'        { VIDE($$); }
  | SPATIAL_ST_POINT2D '(' expression_scalaire ',' expression_scalaire ')'         { VIDE($$); }
  | SPATIAL_ST_POINTGEO '(' expression_scalaire ',' expression_scalaire ')'        { VIDE($$); }
  | SPATIAL_ST_CENTROID '(' expression_scalaire ')'                                { VIDE($$); }
  | SPATIAL_ST_DISTANCE '(' expression_scalaire ',' expression_scalaire ')'        { VIDE($$); }
  | SPATIAL_ST_AREA '(' expression_scalaire ')'                                    { VIDE($$); }
  | SPATIAL_ST_LENGTH '(' expression_scalaire ')'                                  { VIDE($$); }
  | SPATIAL_ST_PERIMETER '(' expression_scalaire ')'                               { VIDE($$); }
  | SPATIAL_ST_ASTEXT '(' expression_scalaire ')'                                  { VIDE($$); }
  | SQL_VECTOR_DISTANCE '(' expression_scalaire ',' expression_scalaire ')'        { VIDE($$); }
  | SQL_VECTOR_DISTANCE '(' expression_scalaire ',' expression_scalaire ',' chaine ')'  { VIDE($$); }
  | SQL_SEMANTIC_DISTANCE '(' expression_scalaire ',' chaine_ou_parametre ')'      { VIDE($$); }
  | SQL_SEMANTIC_DISTANCE '(' expression_scalaire ',' chaine_ou_parametre ',' chaine ')' { VIDE($$); }
  ;
reference_fulltext
  : SQL_MATCH '(' liste_colonne2 ')' SQL_AGAINST '(' chaine ')'              { VIDE($$); }
  | SQL_MATCH '(' liste_colonne2 ')' SQL_AGAINST '(' parametre ')'           { VIDE($$); }
  | SQL_MATCH '(' liste_colonne2 ')' SQL_AGAINST SQL_ALL '(' chaine ')'      { VIDE($$); }
  | SQL_MATCH '(' liste_colonne2 ')' SQL_AGAINST SQL_ALL '(' parametre ')'   { VIDE($$); }
  ;
reference_fonction_math : fonction_mathematique { VIDE($$); } ;
Nomage_Colonne
  : nom_base_table_colonne_collection_point nom_colonne indice_opt
                     { $$ = $2; $$.psz2 = $1.psz; $$.n = $3.n; p->SetModeCrochet(0); }
  | table_keyword '.' nom_colonne indice_opt
                     { $$ = $3; $$.psz2 = $1.psz; $$.n = $4.n; p->SetModeCrochet(0); }
  | nom_colonne indice_opt
                     { $$ = $1; $$.psz2 = nullptr; $$.n = $2.n; p->SetModeCrochet(0); }
  ;
nom_colonne : nom_base_table_colonne_collection | colonne_alias_user_keyword ;
Nomage_Procedure
  : nom_base_avec_sep nom_base_table_colonne_collection_point nom_procedure  { p->SetModeCrochet(0); }
  | nom_base_avec_sep nom_procedure
  | nom_base_table_colonne_collection_point nom_procedure                     { p->SetModeCrochet(0); }
  | nom_procedure                                                             { p->SetModeCrochet(0); }
  ;
indice_opt
  : %empty                     { VIDE($$); $$.n = -1; }
  | L_BRA SQL_ENTIER R_BRA     { VIDE($$); $$.n = p->nValeurEntiere($2); }
  ;
fonction_generique
  : SQL_YJ '.' nom_fonction_yj '(' ')'               { VIDE($$); }
  | SQL_YJ '.' nom_fonction_yj '(' param_list ')'    { VIDE($$); }
  | SQL_YJ '.' SQL_NAME                              { VIDE($$); }
  | Nomage_Procedure '(' ')'                         { VIDE($$); }
  | Nomage_Procedure '(' param_list ')'              { VIDE($$); }
  ;
nom_fonction_yj
  : SQL_NAME | unreserved_keyword | alias_user_keyword | colonne_alias_user_keyword
  | table_column_alias_keyword | table_column_function_keyword | yjfonction_keyword
  ;
param_list : expression_scalaire_or_condition | param_list ',' expression_scalaire_or_condition ;
case_1_param
  : expression_scalaire
  | case_1_param SQL_WHEN expression_scalaire SQL_THEN expression_scalaire
  ;
case_1 : case_1_param SQL_ELSE expression_scalaire SQL_END | case_1_param SQL_END ;
case_2_param
  : SQL_WHEN condition SQL_THEN expression_scalaire
  | case_2_param SQL_WHEN condition SQL_THEN expression_scalaire
  ;
case_2 : case_2_param SQL_ELSE expression_scalaire SQL_END | case_2_param SQL_END ;
reference_colonne
  : Nomage_Colonne joinplus_opt   { $$.pOp = p->pclCreeOpColonne($1.psz2, $1.psz, $1.n, $2.n, LOC(@$)); }
  ;
joinplus_opt : %empty { VIDE($$); } | SQL_JOINPLUS { VIDE($$); $$.n = 1; } ;
liste_colonnes : reference_colonne | liste_colonnes ',' reference_colonne ;

/* ---- Built-in functions and JSON ---- */

reference_fonction_agregat
  : fonction_count | fonction_moyenne | fonction_somme | fonction_minimum | fonction_maximum
  | FUNC_STRING_AGG '(' expression_scalaire ')'
  | FUNC_STRING_AGG '(' expression_scalaire ',' expression_scalaire ')'
  | FUNC_GROUP_CONCAT '(' expression_scalaire ')'
  | FUNC_GROUP_CONCAT '(' SQL_DISTINCT expression_scalaire ')'
  | FUNC_GROUP_CONCAT '(' expression_scalaire ',' expression_scalaire ')'
  | FUNC_GROUP_CONCAT '(' expression_scalaire SQL_SEPARATOR expression_scalaire ')'
  | FUNC_GROUP_CONCAT '(' SQL_DISTINCT expression_scalaire SQL_SEPARATOR expression_scalaire ')'
  | FUNC_GROUP_CONCAT '(' SQL_DISTINCT expression_scalaire ',' expression_scalaire ')'
  | FUNC_STDDEV '(' expression_scalaire ')'
  | FUNC_STDDEV_POP '(' expression_scalaire ')'
  | FUNC_STDDEV_SAMP '(' expression_scalaire ')'
  | FUNC_VARIANCE '(' expression_scalaire ')'
  | FUNC_VAR_POP '(' expression_scalaire ')'
  | FUNC_VAR_SAMP '(' expression_scalaire ')'
  | FUNC_EVERY '(' expression_scalaire_noft ')'
  | FUNC_EVERY '(' condition ')'
  | json_objectagg
  | json_arrayagg
  ;
fonction_count
  : FUNC_COUNT '(' '*' ')'
  | FUNC_COUNT '(' expression_scalaire ')'
  | FUNC_COUNT '(' SQL_DISTINCT expression_scalaire ')'
  | FUNC_COUNT '(' SQL_ALL expression_scalaire ')'
  ;
fonction_moyenne
  : FUNC_AVG '(' expression_scalaire ')' | FUNC_AVG '(' SQL_DISTINCT expression_scalaire ')'
  | FUNC_AVG '(' SQL_ALL expression_scalaire ')'
  ;
fonction_somme
  : FUNC_SUM '(' expression_scalaire ')' | FUNC_SUM '(' SQL_DISTINCT expression_scalaire ')'
  | FUNC_SUM '(' SQL_ALL expression_scalaire ')'
  ;
fonction_minimum
  : FUNC_MIN '(' expression_scalaire ')' | FUNC_MIN '(' SQL_DISTINCT expression_scalaire ')'
  | FUNC_MIN '(' SQL_ALL expression_scalaire ')'
  ;
fonction_maximum
  : FUNC_MAX '(' expression_scalaire ')' | FUNC_MAX '(' SQL_DISTINCT expression_scalaire ')'
  | FUNC_MAX '(' SQL_ALL expression_scalaire ')'
  ;
reference_fonction_chaine
  : STRING_LEFT '(' expression_scalaire ',' expression_scalaire ')'
  | STRING_RIGHT '(' expression_scalaire ',' expression_scalaire ')'
  | STRING_MID '(' expression_scalaire ',' expression_scalaire ')'
  | STRING_MID '(' expression_scalaire ',' expression_scalaire ',' expression_scalaire ')'
  | STRING_MID '(' expression_scalaire SQL_FROM expression_scalaire ')'
  | STRING_MID '(' expression_scalaire SQL_FROM expression_scalaire SQL_FOR expression_scalaire ')'
  | STRING_SUBSTR '(' expression_scalaire ',' expression_scalaire ')'
  | STRING_SUBSTR '(' expression_scalaire ',' expression_scalaire ',' expression_scalaire ')'
  | STRING_SUBSTRING '(' expression_scalaire ',' expression_scalaire ')'
  | STRING_SUBSTRING '(' expression_scalaire ',' expression_scalaire ',' expression_scalaire ')'
  | STRING_SUBSTRING '(' expression_scalaire SQL_FROM expression_scalaire ')'
  | STRING_SUBSTRING '(' expression_scalaire SQL_FROM expression_scalaire SQL_FOR expression_scalaire ')'
  | STRING_UPPER '(' expression_scalaire ')'
  | STRING_UCASE '(' expression_scalaire ')'
  | STRING_LOWER '(' expression_scalaire ')'
  | STRING_LCASE '(' expression_scalaire ')'
  | STRING_INITCAP '(' expression_scalaire ')'
  | STRING_LTRIM '(' expression_scalaire ')'
  | STRING_LTRIM '(' expression_scalaire ',' expression_scalaire ')'
  | STRING_RTRIM '(' expression_scalaire ')'
  | STRING_RTRIM '(' expression_scalaire ',' expression_scalaire ')'
  | STRING_TRIM '(' expression_scalaire ')'
  | STRING_TRIM '(' expression_scalaire ',' expression_scalaire ')'
  | STRING_BTRIM '(' expression_scalaire ')'
  | STRING_BTRIM '(' expression_scalaire ',' expression_scalaire ')'
  | STRING_TRIM '(' SQL_BOTH expression_scalaire SQL_FROM expression_scalaire ')'
  | STRING_TRIM '(' SQL_LEADING expression_scalaire SQL_FROM expression_scalaire ')'
  | STRING_TRIM '(' SQL_TRAILING expression_scalaire SQL_FROM expression_scalaire ')'
  | STRING_LENGTH '(' expression_scalaire ')'
  | STRING_CHARACTER_LENGTH '(' expression_scalaire ')'
  | STRING_CHAR_LENGTH '(' expression_scalaire ')'
  | STRING_OCTET_LENGTH '(' expression_scalaire ')'
  | STRING_LEN '(' expression_scalaire ')'
  | STRING_INSTR '(' expression_scalaire ',' expression_scalaire ')'
  | STRING_INSTR '(' expression_scalaire ',' expression_scalaire ',' expression_scalaire ')'
  | STRING_INSTR '(' expression_scalaire ',' expression_scalaire ',' expression_scalaire ',' expression_scalaire ')'
  | STRING_POSITION '(' expression_scalaire SQL_IN expression_scalaire ')'
  | STRING_POSITION '(' expression_scalaire SQL_IN expression_scalaire ',' expression_scalaire ')'
  | STRING_FIND_IN_SET '(' expression_scalaire ',' expression_scalaire ')'
  | STRING_PATINDEX '(' expression_scalaire ',' expression_scalaire ')'
  | STRING_REPLACE '(' expression_scalaire ',' expression_scalaire ')'
  | STRING_REPLACE '(' expression_scalaire ',' expression_scalaire ',' expression_scalaire ')'
  | STRING_OVERLAY '(' expression_scalaire SQL_PLACING expression_scalaire SQL_FROM expression_scalaire ')'
  | STRING_OVERLAY '(' expression_scalaire SQL_PLACING expression_scalaire SQL_FROM expression_scalaire SQL_FOR expression_scalaire ')'
  | STRING_TRANSLATE '(' expression_scalaire ',' expression_scalaire ')'
  | STRING_TRANSLATE '(' expression_scalaire ',' expression_scalaire ',' expression_scalaire ')'
  | STRING_LPAD '(' expression_scalaire ',' expression_scalaire ')'
  | STRING_LPAD '(' expression_scalaire ',' expression_scalaire ',' expression_scalaire ')'
  | STRING_RPAD '(' expression_scalaire ',' expression_scalaire ')'
  | STRING_RPAD '(' expression_scalaire ',' expression_scalaire ',' expression_scalaire ')'
  | STRING_CONCAT '(' expression_scalaire ',' param_list ')'
  | STRING_ASCII '(' expression_scalaire ')'
  | STRING_UNICODE '(' expression_scalaire ')'
  | STRING_BIN '(' expression_scalaire ')'
  | STRING_OCT '(' expression_scalaire ')'
  | STRING_HEX '(' expression_scalaire ')'
  | STRING_SPACE '(' expression_scalaire ')'
  | STRING_REVERSE '(' expression_scalaire ')'
  | SQL_CHAR '(' expression_scalaire ')'
  | STRING_CHR '(' expression_scalaire ')'
  ;
datepart
  : SQL_NAME | SQL_DAY | SQL_DAYOFYEAR | SQL_YEAR | SQL_MONTH | SQL_HOUR | SQL_MINUTE | SQL_SECOND | SQL_MILLISECOND
  ;
reference_fonction_12
  : DATE_SYSDATE
  | DATE_CURRENTDATE
  | DATE_CURDATE '(' ')'
  | DATE_CURRENT_TIMESTAMP
  | DATE_CURRENT_TIMESTAMP '(' ')'
  | DATE_CURRENT_TIMESTAMP '(' SQL_ENTIER ')'
  | DATE_CURRENT_TIME '(' ')'
  | DATE_CURTIME '(' ')'
  | DATE_GETDATE '(' ')'
  | DATE_NOW '(' ')'
  | DATE_LOCALTIME '(' ')'
  | DATE_LOCALTIMESTAMP '(' ')'
  | DATE_GETUTCDATE '(' ')'
  | DATE_ADDMONTH '(' expression_scalaire ',' expression_scalaire ')'
  | DATE_LASTDAY '(' expression_scalaire ')'
  | SQL_DAY '(' expression_scalaire ')'
  | SQL_DAYOFMONTH '(' expression_scalaire ')'
  | SQL_DAYOFWEEK '(' expression_scalaire ')'
  | SQL_DAYOFYEAR '(' expression_scalaire ')'
  | DATE_MONTHSBETWEEN '(' expression_scalaire ',' expression_scalaire ')'
  | DATE_NEXTDAY '(' expression_scalaire ',' expression_scalaire ')'
  | DATE_TO_DATE '(' expression_scalaire ',' expression_scalaire ')'
  | DATE_NEWTIME '(' expression_scalaire ',' expression_scalaire ',' expression_scalaire ')'
  | DATE_TIMEDIFF '(' expression_scalaire ',' expression_scalaire ')'
  | DATE_ISDATE '(' expression_scalaire ')'
  | DATE_EOMONTH '(' expression_scalaire ')'
  | DATE_EOMONTH '(' expression_scalaire ',' expression_scalaire ')'
  | DATE_DATETIMEFROMPARTS '(' expression_scalaire ',' expression_scalaire ',' expression_scalaire ',' expression_scalaire ',' expression_scalaire ',' expression_scalaire ',' expression_scalaire ')'
  | DATE_DATEFROMPARTS '(' expression_scalaire ',' expression_scalaire ',' expression_scalaire ')'
  | DATE_DATEPART '(' datepart ',' expression_scalaire ')'
  | DATE_DATEADD '(' datepart ',' expression_scalaire ',' expression_scalaire ')'
  | DATE_DATEDIFF '(' datepart ',' expression_scalaire ',' expression_scalaire ')'
  | DATE_DATEDIFF_BIG '(' datepart ',' expression_scalaire ',' expression_scalaire ')'
  | DATE_DATE_ADD '(' expression_scalaire ',' SQL_INTERVAL expression_scalaire datepart ')'
  | DATE_DATE_SUB '(' expression_scalaire ',' SQL_INTERVAL expression_scalaire datepart ')'
  | DATE_ADDDATE '(' expression_scalaire ',' SQL_INTERVAL expression_scalaire datepart ')'
  | DATE_SUBDATE '(' expression_scalaire ',' SQL_INTERVAL expression_scalaire datepart ')'
  | SQL_COALESCE '(' param_list ')'
  | STRING_DECODE '(' param_list ')'
  | STRING_ELT '(' param_list ')'
  | STRING_FIELD '(' param_list ')'
  | SQL_LEAST '(' param_list ')'
  | SQL_GREATEST '(' param_list ')'
  | SQL_CASE case_1
  | SQL_CASE case_2
  | STRING_SOUNDEX '(' expression_scalaire ')'
  | STRING_SOUNDEX2 '(' expression_scalaire ')'
  | STRING_UNHEX '(' expression_scalaire ')'
  | STRING_MD5 '(' expression_scalaire ')'
  | STRING_SHA '(' expression_scalaire ')'
  | STRING_SHA1 '(' expression_scalaire ')'
  | STRING_XML_EXTRACT_VALUE '(' expression_scalaire ',' expression_scalaire ')'
  | STRING_REPEAT '(' expression_scalaire ',' expression_scalaire ')'
  | STRING_SPLIT_PART '(' expression_scalaire ',' expression_scalaire ',' expression_scalaire ')'
  | SQL_CAST '(' expression_scalaire SQL_AS type_donnee ')'
  | SQL_TO_CHAR '(' expression_scalaire ')'
  | SQL_TO_CHAR '(' expression_scalaire ',' expression_scalaire_lit ')'
  | SQL_TO_CHAR '(' expression_scalaire ',' expression_scalaire_lit ',' expression_scalaire_lit ')'
  | SQL_CONVERT '(' expression_scalaire SQL_USING expression_scalaire ')'
  | SQL_CONVERT '(' expression_scalaire ',' expression_scalaire ',' expression_scalaire ')'
  | SQL_MONTH '(' expression_scalaire ')'
  | SQL_HOUR '(' expression_scalaire ')'
  | SQL_MINUTE '(' expression_scalaire ')'
  | SQL_SECOND '(' expression_scalaire ')'
  | SQL_MILLISECOND '(' expression_scalaire ')'
  | SQL_YEAR '(' expression_scalaire ')'
  | SQL_SECTOTIME '(' expression_scalaire ')'
  ;
fonction_mathematique
  : MATH_PI '(' ')'
  | MATH_SIN '(' expression_scalaire ')'
  | MATH_COS '(' expression_scalaire ')'
  | MATH_TAN '(' expression_scalaire ')'
  | MATH_ACOS '(' expression_scalaire ')'
  | MATH_ASIN '(' expression_scalaire ')'
  | MATH_ATAN '(' expression_scalaire ')'
  | MATH_ATAN2 '(' expression_scalaire ',' expression_scalaire ')'
  | MATH_ABS '(' expression_scalaire ')'
  | MATH_EXP '(' expression_scalaire ')'
  | MATH_LN '(' expression_scalaire ')'
  | MATH_LOG '(' expression_scalaire ')'
  | MATH_LOG '(' expression_scalaire ',' expression_scalaire ')'
  | MATH_LOG10 '(' expression_scalaire ')'
  | MATH_SIGN '(' expression_scalaire ')'
  | MATH_SQRT '(' expression_scalaire ')'
  | MATH_TRUNC '(' expression_scalaire ')'
  | MATH_TRUNC '(' expression_scalaire ',' expression_scalaire ')'
  | MATH_POWER '(' expression_scalaire ',' expression_scalaire ')'
  | MATH_ROUND '(' expression_scalaire ')'
  | MATH_ROUND '(' expression_scalaire ',' expression_scalaire ')'
  | MATH_FLOOR '(' expression_scalaire ')'
  | MATH_FLOOR '(' expression_scalaire ',' expression_scalaire ')'
  | MATH_MOD '(' expression_scalaire ',' expression_scalaire ')'
  | MATH_CEILING '(' expression_scalaire ')'
  | MATH_CEIL '(' expression_scalaire ')'
  | MATH_CBRT '(' expression_scalaire ')'
  | MATH_DEGREES '(' expression_scalaire ')'
  | MATH_RADIANS '(' expression_scalaire ')'
  | MATH_RANDOM '(' ')'
  | MATH_RAND '(' ')'
  | MATH_UUID '(' ')'
  | MATH_DIV '(' expression_scalaire ',' expression_scalaire ')'
  | SQL_LAST_INSERT_ID '(' ')'
  ;
json_object_start
  : SQL_JSON_OBJECT '(' expression_scalaire SQL_COLON expression_scalaire
  | SQL_JSON_OBJECT '(' expression_scalaire SQL_VALUE expression_scalaire
  | SQL_JSON_OBJECT '(' SQL_KEY expression_scalaire SQL_VALUE expression_scalaire
  | json_object_start ',' expression_scalaire SQL_COLON expression_scalaire
  | json_object_start ',' expression_scalaire SQL_VALUE expression_scalaire
  | json_object_start ',' SQL_KEY expression_scalaire SQL_VALUE expression_scalaire
  ;
json_object
  : SQL_JSON_OBJECT '(' json_object_on_null ')'
  | json_object_start json_object_on_null ')'
  ;
json_objectagg
  : SQL_JSON_OBJECTAGG '(' expression_scalaire SQL_COLON expression_scalaire json_object_on_null ')'
  | SQL_JSON_OBJECTAGG '(' expression_scalaire SQL_VALUE expression_scalaire json_object_on_null ')'
  | SQL_JSON_OBJECTAGG '(' SQL_KEY expression_scalaire SQL_VALUE expression_scalaire json_object_on_null ')'
  ;
json_array_start
  : SQL_JSON_ARRAY '(' expression_scalaire
  | json_array_start ',' expression_scalaire
  ;
json_array
  : SQL_JSON_ARRAY '(' json_object_on_null ')'
  | json_array_start json_object_on_null ')'
  | SQL_JSON_ARRAY '(' commande_select json_object_on_null ')'   { p->TermineSousRequete(); }
  ;
json_arrayagg : SQL_JSON_ARRAYAGG '(' expression_scalaire json_object_on_null ')' ;
json_object_on_null : %empty | SQL_NULL_ON_NULL | SQL_ABSENT_ON_NULL ;
chaine_ou_parametre : chaine { $$.pOp = p->pclCreeOpLitteral($1.p, LOC(@$), 0); } | parametre ;
json_exists_start : SQL_JSON_EXISTS '(' expression_scalaire ',' chaine_ou_parametre ;
json_exists_passing
  : json_exists_start SQL_PASSING expression_scalaire SQL_AS SQL_NAME
  | json_exists_passing ',' expression_scalaire SQL_AS SQL_NAME
  ;
json_exists
  : json_exists_start json_exists_error_behavior ')'     { VIDE($$); }
  | json_exists_passing json_exists_error_behavior ')'   { VIDE($$); }
  ;
json_exists_error_behavior
  : %empty | SQL_TRUE_ON_ERROR | SQL_FALSE_ON_ERROR | SQL_UNKNOWN_ON_ERROR | SQL_ERROR_ON_ERROR
  ;
json_value_start : SQL_JSON_VALUE '(' expression_scalaire ',' chaine_ou_parametre ;
json_value_passing
  : json_value_start SQL_PASSING expression_scalaire SQL_AS SQL_NAME
  | json_value_passing ',' expression_scalaire SQL_AS SQL_NAME
  ;
json_returning_clause : %empty | SQL_RETURNING type_donnee ;
json_value_empty_behavior : SQL_ERROR_ON_EMPTY | SQL_NULL_ON_EMPTY | SQL_DEFAULT litteral SQL_ON_EMPTY ;
json_value_error_behavior : SQL_ERROR_ON_ERROR | SQL_NULL_ON_ERROR | SQL_DEFAULT litteral SQL_ON_ERROR ;
json_value
  : json_value_start json_returning_clause ')'
  | json_value_start json_returning_clause json_value_empty_behavior ')'
  | json_value_start json_returning_clause json_value_error_behavior ')'
  | json_value_start json_returning_clause json_value_empty_behavior json_value_error_behavior ')'
  | json_value_start json_returning_clause json_value_error_behavior json_value_empty_behavior ')'
  | json_value_passing json_returning_clause ')'
  | json_value_passing json_returning_clause json_value_empty_behavior ')'
  | json_value_passing json_returning_clause json_value_error_behavior ')'
  | json_value_passing json_returning_clause json_value_empty_behavior json_value_error_behavior ')'
  | json_value_passing json_returning_clause json_value_error_behavior json_value_empty_behavior ')'
  ;
json_query_start : SQL_JSON_QUERY '(' expression_scalaire ',' chaine_ou_parametre ;
json_query_passing
  : json_query_start SQL_PASSING expression_scalaire SQL_AS SQL_NAME
  | json_query_passing ',' expression_scalaire SQL_AS SQL_NAME
  ;
json_query_head : json_query_start | json_query_passing ;
json_query
  : json_query_head ')'
  | json_query_head json_query_wrapper ')'
  | json_query_head json_query_wrapper json_query_empty_behavior ')'
  | json_query_head json_query_wrapper json_query_empty_behavior json_query_error_behavior ')'
  | json_query_head json_query_wrapper json_query_error_behavior json_query_empty_behavior ')'
  | json_query_head json_query_wrapper json_query_error_behavior ')'
  | json_query_head json_query_empty_behavior ')'
  | json_query_head json_query_error_behavior ')'
  | json_query_head json_query_empty_behavior json_query_error_behavior ')'
  | json_query_head json_query_error_behavior json_query_empty_behavior ')'
  ;
json_query_wrapper
  : SQL_WITHOUT_WRAPPER | SQL_WITHOUT_ARRAY_WRAPPER | SQL_WITH_WRAPPER | SQL_WITH_CONDITIONAL_WRAPPER
  | SQL_WITH_UNCONDITIONAL_WRAPPER | SQL_WITH_ARRAY_WRAPPER | SQL_WITH_CONDITIONAL_ARRAY_WRAPPER
  | SQL_WITH_UNCONDITIONAL_ARRAY_WRAPPER
  ;
json_query_empty_behavior
  : SQL_ERROR_ON_EMPTY | SQL_NULL_ON_EMPTY | SQL_EMPTY_ARRAY_ON_EMPTY | SQL_EMPTY_OBJECT_ON_EMPTY
  ;
json_query_error_behavior
  : SQL_ERROR_ON_ERROR | SQL_NULL_ON_ERROR | SQL_EMPTY_ARRAY_ON_ERROR | SQL_EMPTY_OBJECT_ON_ERROR
  ;

/* ---- Literals, parameters and names ---- */

liste_elements_litteraux_neg
  : litteral_neg
  | parametre
  | liste_elements_litteraux_neg ',' litteral_neg
  | liste_elements_litteraux_neg ',' parametre
  ;
litteral_parametre_neg : litteral_neg | parametre ;
liste_colonne2 : Nomage_Colonne | liste_colonne2 ',' Nomage_Colonne ;
litteral : chaine | numerique | date_odbc | chaine_binaire | chaine_vecteur_semantique ;
chaine
  : SQL_STRINGW   { VIDE($$); $$.p = p->pclCreeLitteralChaine($1.psz, 1); }
  | SQL_STRING    { VIDE($$); $$.p = p->pclCreeLitteralChaine($1.psz, 0); }
  ;
chaine_binaire : SQL_BINARYSTRING { VIDE($$); $$.p = p->pclCreeLitteralBinaire($1.p); } ;
chaine_vecteur_semantique : SQL_DINOVECTSEMANTIC { VIDE($$); $$.p = p->pclCreeLitteralVecteur($1.p); } ;
numerique : SQL_ENTIER { VIDE($$); $$.p = p->pclCreeLitteralNombre($1, false); } | reels ;
reels
  : SQL_REEL      { VIDE($$); $$.p = p->pclCreeLitteralNombre($1, false); }
  | SQL_REEL_EXP  { VIDE($$); $$.p = p->pclCreeLitteralNombre($1, false); }
  ;
date_odbc
  : SQL_ODBC_DATE      { VIDE($$); $$.p = p->pclCreeLitteralODBC($1.psz, 128); }
  | SQL_ODBC_TIME      { VIDE($$); $$.p = p->pclCreeLitteralODBC($1.psz, 129); }
  | SQL_ODBC_DATETIME  { VIDE($$); $$.p = p->pclCreeLitteralODBC($1.psz, 26); }
  ;
litteral_neg
  : litteral
  | '-' SQL_ENTIER     { VIDE($$); $$.p = p->pclCreeLitteralNombre($2, true); }
  | '-' SQL_REEL       { VIDE($$); $$.p = p->pclCreeLitteralNombre($2, true); }
  | '-' SQL_REEL_EXP   { VIDE($$); $$.p = p->pclCreeLitteralNombre($2, true); }
  ;
parametre_ou_param_req_YJ : SQL_PARAM | SQL_PARAM_REQ_YJ ;
parametre_like
  : SQL_POURCENT parametre_ou_param_req_YJ SQL_POURCENT  { $$.pOp = p->pclCreeParametre($2.psz, 2, LOC(@$)); }
  | parametre_ou_param_req_YJ SQL_POURCENT               { $$.pOp = p->pclCreeParametre($1.psz, 1, LOC(@$)); }
  | SQL_POURCENT parametre_ou_param_req_YJ               { $$.pOp = p->pclCreeParametre($2.psz, 3, LOC(@$)); }
  | parametre_ou_param_req_YJ                            { $$.pOp = p->pclCreeParametre($1.psz, 0, LOC(@$)); }
  | SQL_PARAM_ODBC                                       { $$.pOp = p->pclCreeParametre(nullptr, 4, LOC(@$)); }
  ;
parametre
  : SQL_PARAM           { $$.pOp = p->pclCreeParametre($1.psz, 0, LOC(@$)); }
  | SQL_PARAM_REQ_YJ    { $$.pOp = p->pclCreeParametre($1.psz, 0, LOC(@$)); }
  | SQL_PARAM_ODBC      { $$.pOp = p->pclCreeParametre(nullptr, 4, LOC(@$)); }
  ;
nom_table
  : nom_base_table_colonne_collection  { $$ = $1; p->SetModeCrochet(0); }
  | SQL_PARAM_REQ_YJ                   { $$ = $1; p->SetModeCrochet(0); }
  | table_keyword
  ;
nom_def_index_col
  : nom_base_table_colonne_collection  { $$ = $1; p->SetModeCrochet(0); }
  | SQL_PARAM_REQ_YJ                   { $$ = $1; p->SetModeCrochet(0); }
  ;
nom_base_table_colonne_collection_point
  : nom_base_table_colonne_collection '.'  { $$ = $1; p->SetModeCrochet(0); }
  | SQL_PARAM_REQ_YJ '.'                   { $$ = $1; p->SetModeCrochet(0); }
  ;
nom_base_avec_sep : nom_base_table_colonne_collection ':' { $$ = $1; p->SetModeCrochet(0); } ;
nom_base_table_colonne_collection
  : nom_procedure                 { $$ = $1; p->SetModeCrochet(1); }
  | table_column_alias_keyword    { $$ = $1; p->SetModeCrochet(1); }
  ;
nom_procedure
  : unreserved_keyword              { $$ = $1; p->SetModeCrochet(1); }
  | table_column_function_keyword   { $$ = $1; p->SetModeCrochet(1); }
  | SQL_NAME                        { $$ = $1; $$.psz = p->pszNettoieIdentifiant($1.psz); p->SetModeCrochet(1); }
  ;
nom_alias_table
  : unreserved_keyword | table_column_alias_keyword | table_column_function_keyword | alias_user_keyword
  | colonne_alias_user_keyword
  | SQL_NAME   { $$ = $1; $$.psz = p->pszNettoieIdentifiant($1.psz); }
  ;
nom_alias_col
  : unreserved_keyword | table_column_alias_keyword | alias_user_keyword | colonne_alias_user_keyword
  | SQL_NAME   { $$ = $1; $$.psz = p->pszNettoieIdentifiant($1.psz); }
  ;
nom_objet_grant
  : unreserved_keyword | table_column_alias_keyword | table_column_function_keyword
  | SQL_NAME   { $$ = $1; $$.psz = p->pszNettoieIdentifiant($1.psz); }
  ;
nom_user
  : unreserved_keyword | table_column_alias_keyword | table_column_function_keyword
  | SQL_NAME   { $$ = $1; $$.psz = p->pszNettoieIdentifiant($1.psz); }
  ;
nom_curseur : SQL_NAME { $$ = $1; $$.psz = p->pszNettoieIdentifiant($1.psz); } ;
nom_proprio : SQL_NAME { $$ = $1; $$.psz = p->pszNettoieIdentifiant($1.psz); } ;
expression_filtre : condition { p->SetExpressionFiltre($1.pOp); } ;
expression_evaluable
  : expression_scalaire_nolit_noagg_noft  { p->SetExpressionEvaluable($1.pOp); }
  | expression_scalaire_lit               { p->SetExpressionEvaluable($1.pOp); }
  ;

unreserved_keyword : mots_unreserved { VIDE($$); $$.psz = p->pszTexteMotCle($1.n); } ;
table_column_alias_keyword : mots_table_column_alias { VIDE($$); $$.psz = p->pszTexteMotCle($1.n); } ;
colonne_alias_user_keyword : SQL_INDEX { VIDE($$); $$.psz = L"INDEX"; } ;
table_keyword : mots_table { VIDE($$); $$.psz = p->pszTexteMotCle($1.n); } ;
alias_user_keyword : mots_alias_user { VIDE($$); $$.psz = p->pszTexteMotCle($1.n); } ;
table_column_function_keyword : mots_table_column_function { VIDE($$); $$.psz = p->pszTexteMotCle($1.n); } ;
yjfonction_keyword : mots_yjfonction { VIDE($$); $$.psz = p->pszTexteMotCle($1.n); } ;

mots_unreserved
  : SQL_ACCESS | SQL_AI | SQL_ALTER | SQL_ASC | SQL_BACKUP | SQL_CHANGE | SQL_CI | SQL_COMMENT | SQL_CONNECT
  | SQL_DATA | SQL_DB | SQL_DATE | SQL_DATETIME | SQL_DEBUG | SQL_DISCONNECT | SQL_DOUBLE | SQL_DUPLICATE
  | SQL_ENCRYPTED | SQL_EXPLAIN | SQL_FILE | SQL_FLOAT | SQL_FORBID | SQL_INTEGER | SQL_LOCK | SQL_MAINTENANCE
  | SQL_MANAGE | SQL_MATERIALIZED | SQL_MESSAGE | SQL_MONEY | SQL_OWNER | SQL_PASSWORD | SQL_PLACING
  | SQL_PRECISION | SQL_PRIORITY | SQL_PROCEDURE | SQL_READ | SQL_REFRESH | SQL_REAL | SQL_RENAME
  | SQL_REPLICATE | SQL_RUN | SQL_SEE | SQL_SEND | SQL_SERVER | SQL_STOP | SQL_TASK | SQL_TEXT | SQL_TIME
  | SQL_TYPE | SQL_PERSISTED | SQL_TRANSACTION | SQL_START | SQL_ISOLATION | SQL_LEVEL | SQL_CHAIN
  | SQL_COMMITTED | SQL_UNCOMMITTED | SQL_REPEATABLE | SQL_SERIALIZABLE | SQL_AUTHORIZATION | SQL_BOTTOM
  | SQL_BY | SQL_CASCADE | SQL_CHECK | SQL_CLOSE | SQL_CURRENT | SQL_DELETE | SQL_DESC | SQL_ELSE | SQL_END
  | SQL_FETCH | SQL_FOR | SQL_FOREIGN | SQL_INSERT | SQL_NO | SQL_OFFSET | SQL_OPEN | SQL_OPTION
  | SQL_PRIMARY | SQL_PUBLIC | SQL_RESTRICT | SQL_SCHEMA | SQL_TABLE | SQL_THEN | SQL_TOP | SQL_USER
  | SQL_VALUES | SQL_VIEW | SQL_WORK | SQL_UNSIGNED | SQL_AUTO_INCREMENT | SQL_AGAINST | SQL_COLON
  | SQL_REFERENCES | SQL_AUTOGENERATE | SQL_PASSING | SQL_VALUE | SQL_ARRAY | SQL_OBJECT | SQL_SCALAR
  | SQL_SECUREPASSWORD | SQL_VECTOR | SQL_VECTOR_COLLECTION | SQL_HNSW | SQL_SEMANTIC_HNSW | SQL_SEPARATOR
  | SQL_INDEX_VERSION | SQL_INTERVAL | SQL_MASKED | SQL_FUNCTION | SQL_COLUMN | SQL_UNMASK
  ;
mots_table_column_alias
  : MATH_ABS | MATH_ACOS | SQL_ADD | STRING_ASCII | MATH_ASIN | MATH_ATAN | MATH_ATAN2 | FUNC_AVG | STRING_BIN
  | SQL_BINARY | STRING_BTRIM | MATH_CBRT | MATH_CEIL | MATH_CEILING | SQL_CHAR | STRING_CHARACTER_LENGTH
  | STRING_CHAR_LENGTH | STRING_CHR | STRING_CONCAT | MATH_COS | FUNC_COUNT | MATH_DEGREES | MATH_DIV
  | STRING_ELT | MATH_EXP | STRING_XML_EXTRACT_VALUE | STRING_FIELD | MATH_FLOOR | SQL_GREATEST | STRING_HEX
  | STRING_INITCAP | STRING_INSTR | SQL_LAST_INSERT_ID | STRING_LCASE | SQL_LEAST | STRING_LEN
  | STRING_LENGTH | MATH_LN | MATH_LOG | MATH_LOG10 | STRING_LOWER | STRING_LPAD | STRING_LTRIM | SQL_MATCH
  | FUNC_MAX | STRING_MD5 | STRING_MID | FUNC_MIN | MATH_MOD | SQL_NUMBER | SQL_NUMERIC | STRING_OCT
  | STRING_OCTET_LENGTH | STRING_OVERLAY | STRING_PATINDEX | MATH_PI | STRING_POSITION | MATH_POWER
  | MATH_RADIANS | MATH_RAND | MATH_RANDOM | SQL_REGEXPLIKE | STRING_REPEAT | STRING_REPLACE | STRING_REVERSE
  | SQL_RIGHTS | MATH_ROUND | STRING_RPAD | STRING_RTRIM | STRING_SHA | STRING_SHA1 | MATH_SIGN | MATH_SIN
  | STRING_SPACE | STRING_SPLIT_PART | SQL_CAST | MATH_SQRT | FUNC_STDDEV | FUNC_STDDEV_POP
  | FUNC_STDDEV_SAMP | FUNC_STRING_AGG | STRING_FIND_IN_SET | STRING_SUBSTR | STRING_SUBSTRING | FUNC_SUM
  | MATH_TAN | STRING_TRANSLATE | SQL_TRIGGER | STRING_TRIM | MATH_TRUNC | STRING_UCASE | STRING_UNHEX
  | STRING_UNICODE | STRING_UPPER | MATH_UUID | FUNC_VARIANCE | FUNC_VAR_POP | FUNC_VAR_SAMP | FUNC_EVERY
  | SQL_CONVERT | SQL_DAY | SQL_DAYOFWEEK | SQL_DAYOFMONTH | SQL_DAYOFYEAR | SQL_USER_NAME | DATE_GETDATE
  | DATE_GETUTCDATE | SQL_ANY | SQL_EXISTS | SQL_SOME | STRING_SOUNDEX | STRING_SOUNDEX2 | STRING_DECODE
  | SQL_COALESCE | SQL_NVL | SQL_ISNULL | SQL_IFNULL | SQL_NULLIF | DATE_ADDMONTH | DATE_LASTDAY
  | DATE_MONTHSBETWEEN | DATE_NEWTIME | DATE_NEXTDAY | DATE_TO_DATE | SQL_TO_CHAR | SQL_BITAND | SQL_BITOR
  | SQL_BITXOR | SQL_BITNOT | SQL_BITANDNOT | SQL_JSON_OBJECT | SQL_JSON_OBJECTAGG | SQL_JSON_ARRAY
  | SQL_JSON_ARRAYAGG | SQL_JSON_EXISTS | SQL_JSON_VALUE | SQL_JSON_QUERY | SQL_JSON | DATE_DATEADD
  | DATE_ADDDATE | DATE_SUBDATE | DATE_DATE_ADD | DATE_DATE_SUB | DATE_DATEDIFF | DATE_DATEDIFF_BIG
  | DATE_DATETIMEFROMPARTS | DATE_DATEFROMPARTS | DATE_DATEPART | DATE_EOMONTH | DATE_ISDATE | SQL_MONTH
  | SQL_YEAR | FUNC_GROUP_CONCAT | SQL_HVALMAX | DATE_NOW | DATE_LOCALTIME | DATE_LOCALTIMESTAMP
  | DATE_CURDATE | DATE_CURRENT_TIME | DATE_CURTIME | SQL_SECTOTIME | SQL_HOUR | SQL_MINUTE | SQL_SECOND
  | SQL_MILLISECOND
  ;
mots_table : SQL_INDEX | SQL_OPTIMIZE_TABLE | SQL_REINDEX | SQL_RETURNING ;
mots_alias_user
  : SQL_CURRENT_USER | SQL_SYSTEM_USER | DATE_CURRENT_TIMESTAMP | SQL_BEGIN | SQL_ALL | SQL_COMMIT | SQL_BOTH
  | SQL_CASE | SQL_DEFAULT | SQL_DISTINCT | SQL_DROP | SQL_LEADING | SQL_TRAILING | SQL_PERCENT | SQL_ROLLBACK
  | SQL_SELECT | SQL_TO | SQL_UNIQUE | SQL_UPDATE | SQL_WHEN | SQL_CHARACTER | SQL_VARCHAR | SQL_NVARCHAR
  | SQL_VARYING | SQL_BLOB | SQL_CLOB | SQL_NCLOB | SQL_NTEXT | SQL_VARBINARY | SQL_DECIMAL | SQL_TINYINT
  | SQL_SMALLINT | SQL_BIGINT | DATE_SYSDATE | DATE_CURRENTDATE | SQL_BOOLEAN | SQL_KEY | SQL_NULL
  | SQL_CONSTRAINT | SQL_SAVEPOINT
  ;
mots_table_column_function
  : SQL_REGEXP | SQL_RLIKE | SQL_BETWEEN | SQL_ESCAPE | SQL_IN | SQL_INTO | SQL_IS | SQL_LIKE | SQL_OR
  | SQL_AND | SQL_XOR | SQL_SOUND | SQL_SOUND2
  ;
mots_yjfonction : STRING_LEFT | STRING_RIGHT | SQL_REVOKE ;

%%
