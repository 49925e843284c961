// Every deliverable's table of import rules, the suite's and each product's, for the tests that put every rule to
// work at once.
#pragma once

#include "plugs/PL6/PlPresetImport.h"

struct ImportTable
{
    const PresetImporter* rows;
    int count;
};

inline const ImportTable importTables[] = {
    { plSuiteImporters, importerCount (plSuiteImporters) }, { plnImporters, importerCount (plnImporters) },
    { plcImporters, importerCount (plcImporters) },         { plhImporters, importerCount (plhImporters) },
    { plgImporters, importerCount (plgImporters) },
};
