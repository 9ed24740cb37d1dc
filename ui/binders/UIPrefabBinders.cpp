/*
 * Keeps one child made from a template under an element, or shows one object out of a set,
 * following a bound property. The two template binders share their enable and announcement
 * handling and differ in UpdateGameObject, which drops the old child, gets a new one and passes it
 * to Adopt to be placed and remembered in `go`. The random binder only switches existing objects
 * on and off, drawing an index from a seed.
 */
#include "ui/binders/UIPrefabBinders.h"

#include "framework/utils/pools/ObjectTemplate.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace {

template <class T>
const engine::FieldTable<T>& PrefabTable() {
  // The members belong to the base class, so &T::go has the base's member-pointer type; the typed
  // locals convert it to one of T, as the table of T takes.
  BindingProperty T::*property = &T::prefabResourceBindingProperty;
  engine::Ref<engine::GameObject> T::*instance = &T::go;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIBinderBase::Fields())
          .Field("prefabResourceBindingProperty", property, &BindingProperty::name)
          .Field("go", instance);
  return table;
}

}  // namespace

void UITemplateChildBinder::OnEnable() {
  UIBinderBase::OnEnable();
  UpdateGameObject();
}

void UITemplateChildBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& args) {
  if (args.propertyName == prefabResourceBindingProperty.name) UpdateGameObject();
}

void UITemplateChildBinder::Adopt(engine::GameObject* instance) {
  instance->SetParent(gameObject(), false);
  // Set after the parent, so position and scale are relative to this element and replace whatever
  // the instance had before.
  instance->SetLocalPosition({0, 0, 0});
  instance->SetLocalScale(engine::Vec3::One());
  instance->SetRotation(0);
  go = instance;
}

const engine::FieldTable<UIPrefabBinder>& UIPrefabBinder::Fields() { return PrefabTable<UIPrefabBinder>(); }

void UIPrefabBinder::UpdateGameObject() {
  const BindingValue value = prefabResourceBindingProperty.GetPropertyValue(viewModelBase.get());
  const engine::TemplateRef* ref = value.get<engine::TemplateRef>();
  if (!ref) return;
  // Loaded before the old child is touched, so a failed load leaves that child in place.
  const ObjectTemplateRef resource = ObjectTemplate::Load(ref->path);
  if (!resource) return;  // a template that no longer exists changes nothing
  if (engine::GameObject* old = go.get()) old->engine().Destroy(old);
  // Cleared before instantiating: if no instance comes back, `go` is empty rather than still set
  // to the child just given up.
  go = nullptr;
  if (engine::GameObject* instance = resource->Instantiate(gameObject())) Adopt(instance);
}

const engine::FieldTable<UIPooledPrefabBinder>& UIPooledPrefabBinder::Fields() {
  return PrefabTable<UIPooledPrefabBinder>();
}

void UIPooledPrefabBinder::UpdateGameObject() {
  SceneObjectPool& pool = SceneObjectPool::Instance();
  // The old child is given up before the value is read, so a refresh with an unchanged value also
  // trades it in, and a failed load ends with no child.
  if (engine::GameObject* old = go.get()) pool.PoolSceneObject(old);
  go = nullptr;
  const BindingValue value = prefabResourceBindingProperty.GetPropertyValue(viewModelBase.get());
  engine::GameObject* instance = nullptr;
  if (const engine::TemplateRef* ref = value.get<engine::TemplateRef>()) {
    if (const ObjectTemplateRef resource = ObjectTemplate::Load(ref->path)) instance = pool.GetSceneObject(resource);
  } else if (const std::string* path = value.get<std::string>(); path && !path->empty()) {
    instance = pool.GetSceneObject(*path);
  }
  if (!instance) return;
  Adopt(instance);
  // Activated last, once parent and transform are set; UIPrefabBinder makes no such call for its
  // fresh instances.
  instance->SetActive(true);
}

const engine::FieldTable<UIRandomGameObjectBinder>& UIRandomGameObjectBinder::Fields() {
  using T = UIRandomGameObjectBinder;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIBinderBase::Fields())
                                                 .Field("seedProperty", &T::seedProperty, &BindingProperty::name)
                                                 .Field("gameObjects", &T::gameObjects);
  return table;
}

void UIRandomGameObjectBinder::OnEnable() {
  UIBinderBase::OnEnable();
  UpdateState();
}

void UIRandomGameObjectBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& args) {
  if (args.propertyName == seedProperty.name) UpdateState();
}

void UIRandomGameObjectBinder::UpdateState() {
  const BindingValue value = seedProperty.GetPropertyValue(viewModelBase.get());
  const int32_t* seed = value.get<int32_t>();
  // Without an Int32 the objects keep the active flags they have.
  if (!seed) return;
  engine::Random& random = gameObject()->engine().random();
  // The generator is shared by the whole engine, so its state is put back right after the one
  // draw; other users then continue their sequence as if nothing had been drawn here.
  const engine::Random::State saved = random.GetState();
  // A negative seed wraps and stays usable: -1 becomes 4294967295.
  random.InitState(static_cast<uint32_t>(*seed));
  const int32_t chosen = random.Range(0, static_cast<int32_t>(gameObjects.size()));
  random.SetState(saved);
  // With 2 chosen out of four objects, object 2 is activated and 0, 1 and 3 are deactivated. An
  // empty reference is skipped, so choosing one shows nothing.
  for (size_t i = 0; i < gameObjects.size(); ++i)
    if (engine::GameObject* o = gameObjects[i].get()) o->SetActive(static_cast<int32_t>(i) == chosen);
}
