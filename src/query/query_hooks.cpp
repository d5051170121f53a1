/*
 * Stores the query screens in the shared entry hooks, through which the entry loop reaches them.
 */
#include "form/entry_loop.h"
#include "query/query_screens.h"

namespace qx::query {

void installQueryHooks() {
    form::EntryHooks& hooks = form::entryHooks();
    hooks.queryScreen = queryScreen;
    hooks.conditionMenu = editConditions;
}

}  // namespace qx::query
