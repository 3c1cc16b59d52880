// "compact": the database compacted, as the tools menu does it.
#include "store/compact_database.h"

#include <QtGlobal>

namespace killchild {

void CompactOnce(qint64 /*iteration*/) { store::CompactDataBase(); }

}  // namespace killchild
