// The vector's operation families held in their own folders.
#pragma once

#include "VUZ/Entities/Vectors/Analyse/Vector_Analyse.h"
#include "VUZ/Entities/Vectors/Create/Vector_Create.h"
#include "VUZ/Entities/Vectors/Merge/Vector_Merge.h"
#include "VUZ/Entities/Vectors/Segment/Vector_Segment.h"
