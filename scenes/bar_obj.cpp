#include "scenes/bar_obj.h"

void barObj::describe(engine::TypeBuilder<barObj>& t) {
  t.field("bar", &barObj::bar);
  t.field("listofsoap", &barObj::listofsoap);
  t.field("listofwater", &barObj::listofwater);
  t.field("listofthings", &barObj::listofthings);
  t.action("Reset", &barObj::Reset);
}

void barObj::reset_shared() {
  waittime = 0.0f;
  count = 0.0f;
  barflag = false;
  instance = nullptr;
}

void barObj::Reset() {
  count = 0.0f;
  barflag = false;
  bar->set_fill_amount(0.0f);
}
