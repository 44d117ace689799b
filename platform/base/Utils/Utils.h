#pragma once
// The utility library: strings, XML, library binding, text and screen helpers.

#include "platform/base/Utils/CAsciiBuffer.h"
#include "platform/base/Utils/CLibraryLoader.h"
#include "platform/base/Utils/CRandomNumber.h"
#include "platform/base/Utils/CStringTokenizer.h"
#include "platform/base/Utils/CTimer.h"
#include "platform/base/Utils/CWideBuffer.h"
#include "platform/base/Utils/CXMLParser.h"
#include "platform/base/Utils/GamePaths.h"
#include "platform/base/Utils/Geometry.h"
#include "platform/base/Utils/LineEndings.h"
#include "platform/base/Utils/qeString.h"
