#pragma once

#include "platform/engine/FieldTable.h"

// What a binder reads from a view model: a value that keeps its exact kind.
// Binders test the kind and never convert, so an Int32 property is not read
// by a binder that takes only floats. A missing name or a null object reads
// as absent.
using BindingValue = engine::FieldValue;
using BindingKind = engine::FieldKind;
// The type a property or record field is declared with, known even while
// its value is absent.
using DeclaredKind = engine::DeclaredKind;
