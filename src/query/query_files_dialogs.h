// Saving the conditions in force as a named query and loading one back.
#pragma once

namespace qx::query {

// "Query name", "Documentation for query", the output channel with the
// survey's query file proposed; "No if conditions" without conditions.
void saveQueryDialog();
// The file ("*.QUE"), the pick list of its queries (the highlighted one's
// documentation above it), and the chosen one made the list and applied.
void loadQueryDialog();

}  // namespace qx::query
