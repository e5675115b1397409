#pragma once

struct B
{
};
