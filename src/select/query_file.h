// Query files: condition lists kept as text under a name with a line of
// documentation, so that a selection can be made again later, on this
// database or another one made from the same survey. A file holds blocks;
// each starts with a header line "QUERY name documentation" (preceded by
// an empty line when this program writes it) and holds the condition
// lines of the condition list, continuation lines beginning "&".
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "db/database_handle.h"
#include "select/select_condition.h"
#include "select/select_result.h"

namespace qx::select {

inline constexpr std::size_t QueryNameLength = 30;
inline constexpr std::size_t QueryDocumentationLength = 60;
inline constexpr char DefaultQueryName[] = "Query";
inline constexpr char QueryFileMask[] = "*.QUE";

// The header line of a block. The name is one word: blanks in it become
// "_", it is cut to 30 characters and an empty one is "Query"; the
// documentation is cut to 60.
std::string queryHeaderLine(const std::string& name, const std::string& documentation);
// The lines of a block: an empty line, the header, the condition lines.
std::vector<std::string> queryBlockLines(const std::string& name, const std::string& documentation,
                                         const std::vector<SelectCondition>& conditions,
                                         const db::DatabaseHandle& handle);
// saveQuery, after the screen asked "Query name" and "Documentation for
// query" and opened the output channel (chooseOutput, the survey's query
// file proposed): sends the block of the conditions in force. Without
// conditions in force NothingInForce ("No if conditions") and nothing is
// sent; OutputClosed when no channel is open or it closed on an error.
SelectResult saveQuery(const std::string& name, const std::string& documentation);

struct QueryBlock {
    std::string name;           // "query" when the header has none
    std::string documentation;  // up to 60 characters
    std::size_t header = 0;     // index of its header line in QueryFile::lines
    std::size_t end = 0;        // one past its last line
};

struct QueryFile {
    std::vector<std::string> lines;
    std::vector<QueryBlock> blocks;  // in file order
};

// Finds the blocks of a text: every line whose first word is "QUERY" (in
// any case) starts one, which runs to the next such line or the end.
QueryFile parseQueryText(std::vector<std::string> lines);
// Reads a query file once. ReadError when it cannot be read (the error is
// reported), NoQueries when it holds no block.
SelectResult readQueryFile(const std::string& fileName, QueryFile& out);

// How reading or loading a block ended; for BadLine and TooMany the line
// (as in the file) and its number from 1.
struct QueryLoad {
    SelectResult result = SelectResult::Done;
    std::string line;
    int lineNumber = 0;
};

// The conditions of block `block` for the fields of `handle` and the
// questions of the open survey. Any line that is not a condition line or
// a continuation, a fieldname the database lacks, an unknown operator or
// one the field's question type does not take, or an operand that is not
// one the operator takes stops the reading at that line (BadLine).
QueryLoad readQueryConditions(const QueryFile& file, std::size_t block, const db::DatabaseHandle& handle,
                              std::vector<SelectCondition>& out);
// loadQuery, after the screen had the user pick the block: makes its
// conditions the list and applies them from scratch. A block that cannot
// be read (BadLine, TooMany) leaves no condition in force and the cases as
// they were; when the application fails the list and the cases stay as
// they were.
QueryLoad loadQuery(const QueryFile& file, std::size_t block);

}  // namespace qx::select
