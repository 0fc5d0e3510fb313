// Must not compile: a scoped_ptr that deletes a class known only by name
// would free it without running its destructor.
#include "util/ownership.h"

struct KnownOnlyByName;

void destroy(Zorvel::scoped_ptr<KnownOnlyByName>& owner) { owner.reset(); }
